// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/picture_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace view3d {

PictureView::PictureView(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills every exposed pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held end a stroke or a drag, so they are reported too.
    setMouseTracking(true);
}

void PictureView::GrowPicture(QSize size)
{
    // expandedTo takes each dimension's maximum: 200x100 with 150x300 gives 200x300.
    const QSize grown = m_image.size().expandedTo(size);
    if (grown != m_image.size())
        ResizePicture(grown);
}

void PictureView::SetPictureSize(QSize size)
{
    if (m_image.size() != size)
        ResizePicture(size);
    // The control is resized even when the picture already had this size.
    resize(size);
}

void PictureView::ResizePicture(QSize size)
{
    // The new image starts white and the old one is drawn at its top-left, so only the overlap
    // survives.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(image);
}

void PictureView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect r = event->rect();
    // Parts of the exposed rectangle beyond the image stay white.
    p.fillRect(r, Qt::white);
    p.drawImage(r.topLeft(), m_image, r);
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click starts a drag like the first.
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves report every held button, presses and releases only the one that changed.
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // An ignored wheel event goes on to the parent, which scrolls; a zero vertical delta is never
    // reported.
    if (!m_wheelReported || delta == 0) {
        event->ignore();
        return;
    }
    event->accept();
    emit wheel(delta, event->position().toPoint());
}

} // namespace view3d
