// SPDX-License-Identifier: GPL-3.0-or-later
// A control that shows a picture drawn by the program and reports the mouse on
// it in the picture's pixels: the editor, the figure list and the colour strip
// of the main window, the 3-D picture and the orientation preview.
#pragma once

#include <QImage>
#include <QWidget>

namespace view3d {

class PictureView : public QWidget
{
    Q_OBJECT

  public:
    explicit PictureView(QWidget *parent = nullptr);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    // Widens or heightens the picture to at least `size`; it never shrinks,
    // and what was drawn stays where it was.
    void GrowPicture(QSize size);
    // Gives the picture exactly `size` (what was drawn stays where it overlaps)
    // and the control the same size.
    void SetPictureSize(QSize size);
    // With on, turns of the mouse wheel are reported by `wheel` instead of
    // scrolling what holds the control; off at first.
    void SetWheelReported(bool on) { m_wheelReported = on; }

  signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // A vertical turn of the wheel, kWheelNotch (120) per notch, positive away
    // from the user, with the mouse at pos.
    void wheel(int angleDelta, QPoint pos);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    void ResizePicture(QSize size);

    QImage m_image;
    bool m_wheelReported = false;
};

} // namespace view3d
