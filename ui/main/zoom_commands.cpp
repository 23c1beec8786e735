// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of the main window's pictures: the actions and the wheel that step
// it, and both pictures sized and drawn again at the new percentage with the
// view kept on what the user was looking at.
#include "ui/main/editor_geometry.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/plenix_form.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <array>

namespace ui {

void TPlenixForm::CreateZoomCommands()
{
    const auto action = [this](const QString &text, const char *name,
                               std::initializer_list<QKeySequence> keys) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(QList<QKeySequence>(keys));
        // In the main window only, unlike the other actions: the 3-D window
        // has a Ctrl+0 of its own ("По размеру окна"), which an application-wide
        // Ctrl+0 would make ambiguous, so that neither would answer.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    ZoomInA =
        action(QStringLiteral("Увеличить"), "ZoomInA",
               {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutA =
        action(QStringLiteral("Уменьшить"), "ZoomOutA", {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    ZoomResetA = action(QStringLiteral("Исходный масштаб"), "ZoomResetA",
                        {QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(ZoomInA, &QAction::triggered, this, &TPlenixForm::ZoomInAExecute);
    connect(ZoomOutA, &QAction::triggered, this, &TPlenixForm::ZoomOutAExecute);
    connect(ZoomResetA, &QAction::triggered, this, &TPlenixForm::ZoomResetAExecute);

    // Ctrl+wheel reaches the viewports when the pictures leave it to them.
    ImSB->viewport()->installEventFilter(this);
    ImFSB->viewport()->installEventFilter(this);
}

void TPlenixForm::ZoomInAExecute()
{
    SetZoom(NextZoomStep(m_zoom));
}

void TPlenixForm::ZoomOutAExecute()
{
    SetZoom(PrevZoomStep(m_zoom));
}

void TPlenixForm::ZoomResetAExecute()
{
    SetZoom(kZoomNormal);
}

EditorGeometry TPlenixForm::ShownEditorGeometry() const
{
    const EditorGeometry g = CurrentEditorGeometry(m_ctl.Edit);
    return ZoomedEditorGeometry(g, EditorZoom(g, m_zoom));
}

void TPlenixForm::SetZoom(int percent, const QScrollArea *anchorBox, QPoint anchor)
{
    percent = ClampZoomPercent(percent);
    if (percent == m_zoom)
        return;
    struct View
    {
        QScrollArea *box;
        QPoint inViewport; // the point kept in place
        QPoint inPicture;  // what it shows, at the old zoom
    };
    std::array<View, 2> views{View{ImSB, {}, {}}, View{ImFSB, {}, {}}};
    for (View &v : views) {
        v.inViewport = v.box == anchorBox ? anchor : QPoint(0, 0);
        v.inPicture = v.box->widget()->mapFrom(v.box->viewport(), v.inViewport);
    }
    const int old = m_zoom;
    m_zoom = percent;
    ImFSBResize(false);
    ResizeEditor(true);
    for (const View &v : views) {
        v.box->horizontalScrollBar()->setValue(
            AnchoredZoomScroll(v.inPicture.x(), old, m_zoom, v.inViewport.x()));
        v.box->verticalScrollBar()->setValue(
            AnchoredZoomScroll(v.inPicture.y(), old, m_zoom, v.inViewport.y()));
    }
}

bool TPlenixForm::ZoomWheel(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    QScrollArea *box = nullptr;
    for (QScrollArea *b : {ImSB, ImFSB})
        if (watched == b->viewport())
            box = b;
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!box || !(wheel->modifiers() & Qt::ControlModifier))
        return false;
    const WheelTurn turn = TurnWheel(m_wheelRest, wheel->angleDelta().y());
    m_wheelRest = turn.rest;
    if (turn.steps != 0)
        SetZoom(StepZoom(m_zoom, turn.steps), box, wheel->position().toPoint());
    event->accept();
    return true;
}

} // namespace ui
