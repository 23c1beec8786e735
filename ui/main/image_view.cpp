/*
 * A widget that shows its own RGB32 image and reports mouse presses, moves and releases as signals
 * in widget coordinates. SetPictureSize sizes the widget to the picture, so these coordinates are
 * picture pixels. Painting copies only the exposed rectangle of the image.
 */
#include "ui/main/image_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    // The image covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, mouseMove is emitted even with no button held.
    setMouseTracking(true);
}

void ImageView::SetPictureSize(QSize size)
{
    // On a size change the old picture is copied to the top left of a white one. An equal size
    // keeps the image and only resizes the widget.
    if (m_image.size() != size) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(Qt::white);
        if (!m_image.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, m_image);
        }
        m_image = std::move(grown);
    }
    resize(size);
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), m_image, r);
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void ImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like the first.
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

} // namespace ui
