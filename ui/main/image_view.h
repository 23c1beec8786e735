// A control that shows a picture drawn by the program and reports the mouse
// on it, in the picture's pixels: the editor, the figure list and the colour
// strip are each one.
#pragma once

#include <QImage>
#include <QWidget>

namespace ui {

class ImageView : public QWidget
{
    Q_OBJECT

  public:
    explicit ImageView(QWidget *parent = nullptr);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    // Resizes the picture (content kept where it overlaps) and the control.
    void SetPictureSize(QSize size);

  signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    QImage m_image;
};

} // namespace ui
