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
    void ResizePicture(QSize size);

    QImage m_image;
};

} // namespace view3d
