// SPDX-License-Identifier: GPL-3.0-or-later
// The layered editor of the main window: drawing it with the state of its
// buttons, mouse strokes, the size spin edits, the move buttons, clearing and
// the box fill.
#include "model/edit_state.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/ui_font.h"
#include "ui/main/editor_drawing.h"
#include "ui/main/editor_geometry.h"
#include "ui/main/editor_rules.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/plenix_form.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QScrollArea>

namespace ui {
namespace {

// Asked before clearing the field record when figures have cells.
constexpr const char *kClearAllQuestion =
    "При операции будет обнулено поле и все фигурки. Продолжить?";

std::array<int, 3> CurrentArea(const model::EditState &state)
{
    return {state.AreaX, state.AreaY, state.AreaZ};
}

// The window's font for the layer numbers of a picture at the zoom.
QFont ZoomedFont(QFont font, int percent)
{
    // At normal zoom the font is unchanged; a pixel-sized font goes through ZoomLength, a
    // point-sized one is scaled by percent/100, so 9 pt at 150 becomes 13.5 pt.
    if (percent == kZoomNormal)
        return font;
    if (font.pixelSize() > 0)
        font.setPixelSize(ZoomLength(font.pixelSize(), percent));
    else
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    return font;
}

} // namespace

// The grid is measured first, from the single figure when it is edited off the field and from the
// field otherwise, so buttons and geometry use fresh bounds.
void TPlenixForm::DrawEditor()
{
    const bool editingSingle = m_ctl.MainState == TMainState::msEdit && !m_ctl.Edit.OnField &&
                               m_ctl.Task.single != nullptr;
    model::MeasureGrid(m_ctl.Edit, editingSingle ? *m_ctl.Task.single : m_ctl.Task.field());

    UpdateEditButtons();
    UpdateOnlySelCB();

    EditorScene scene = CurrentEditorScene();
    scene.geometry = ShownEditorGeometry();
    // The picture is resized only when the shown geometry asks for another size.
    if (Im->image().size() != scene.geometry.ImageSize())
        Im->SetPictureSize(scene.geometry.ImageSize());
    // The zoom percent comes from the shown cell size; a cell of kEditorCell pixels gives
    // kZoomNormal.
    ui::DrawEditor(Im->image(), scene,
                   ZoomedFont(font(), scene.geometry.cell * kZoomNormal / kEditorCell));
    Im->update();
    Redraw3D();
}

EditorScene TPlenixForm::CurrentEditorScene() const
{
    EditorScene scene;
    scene.task = &m_ctl.Task;
    scene.grid = m_ctl.Edit.EditGrid.data();
    scene.geometry = CurrentEditorGeometry(m_ctl.Edit);
    // selMark is the grid value of the single selected figure (its index + 1), or -1 when there is
    // none.
    scene.selMark = m_ctl.Task.single ? m_ctl.Task.single->index + 1 : -1;
    scene.prevLayer = PrevLayer;
    scene.nextLayer = NextLayer;
    return scene;
}

void TPlenixForm::UpdateEditButtons()
{
    UpdateTurnActions();
    // The button states below are only set in edit mode.
    if (m_ctl.MainState != TMainState::msEdit)
        return;
    MoveAll0Bt->setVisible(!m_ctl.Edit.OnField && m_ctl.Task.offOrigin);
    // The box fill needs a single selected figure; on the field only record 0, and only while
    // figures have no cells.
    PrarllepBt->setEnabled(
        m_ctl.Task.single &&
        (!m_ctl.Edit.OnField || (m_ctl.Task.single->index == 0 && m_ctl.Task.figureCells == 0)));
    ClearBt->setEnabled(m_ctl.Task.selCount > 0);
    CopyBt->setEnabled(!m_ctl.Edit.OnField && m_ctl.Task.single);
    Copy1Bt->setEnabled(!m_ctl.Edit.OnField && m_ctl.Task.single);
}

void TPlenixForm::ImMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    // Any press first ends a stroke still open, such as one whose release was missed.
    PaintValue = -1;
    if (m_ctl.History->InStroke())
        m_ctl.History->Finish();
    if (m_ctl.MainState == TMainState::msSolve)
        return;
    const auto cell = HitTest(pos, ShownEditorGeometry());
    // A press outside every cell clears the selection.
    if (!cell) {
        m_ctl.Task.ClearSelection();
        RefreshViews(false);
        return;
    }
    const int code = cell->Code();
    const int cur = m_ctl.Edit.EditGrid[static_cast<std::size_t>(code)];

    if (m_ctl.MainState == TMainState::msEdit && button == Qt::LeftButton) {
        if (!m_ctl.Task.single)
            return;
        // StrokeValue picks one value from the cell first hit, and the whole stroke paints with
        // it; the step begins before the first PaintCell so the snapshot precedes any change.
        PaintValue = StrokeValue(m_ctl.Edit.OnField, m_ctl.Task.single->index + 1, cur);
        // The whole stroke, press to release, is one step.
        m_ctl.History->Begin(EditKind::Stroke);
        PaintCell(code);
        return;
    }
    // Other presses select by cell, only with figures on the field or in solution mode.
    if (!m_ctl.Edit.OnField && !m_ctl.SolutionMode)
        return;
    // Pressing the figure that is already the single selection changes nothing.
    if (cur != 0 && m_ctl.Task.single && m_ctl.Task.single->index == cur - 1)
        return;
    m_ctl.Task.ClearSelection();
    // Grid value v stands for record v - 1, so a cell holding 3 selects records[2]; an empty cell
    // or a value beyond count leaves the selection empty.
    if (cur != 0 && cur - 1 < m_ctl.Task.count)
        m_ctl.Task.records[static_cast<std::size_t>(cur - 1)].selected = 1;
    RefreshViews(false);
}

void TPlenixForm::ImMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos)
{
    // A move paints only while a stroke is under way, that is while PaintValue is not negative.
    if (PaintValue < 0 || m_ctl.MainState != TMainState::msEdit || !m_ctl.Task.single)
        return;
    // With the left button no longer held, as after a release outside the picture, the stroke ends
    // here.
    if (!(buttons & Qt::LeftButton)) {
        PaintValue = -1;
        if (m_ctl.History->InStroke())
            m_ctl.History->Finish();
        return;
    }
    if (const auto cell = HitTest(pos, ShownEditorGeometry()))
        PaintCell(cell->Code());
}

void TPlenixForm::ImMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    PaintValue = -1;
    if (m_ctl.History->InStroke())
        m_ctl.History->Finish();
}

void TPlenixForm::PaintCell(int code)
{
    // Views are refreshed only when the cell actually changed, so dragging over painted cells
    // costs nothing.
    if (ui::PaintCell(m_ctl.Task, m_ctl.Edit, static_cast<model::CellCode>(code), PaintValue))
        RefreshViews(true);
}

void TPlenixForm::XSEChange(int value)
{
    if (Updating)
        return;
    // The spin's Tag is its axis, 0 for X, 1 for Y and 2 for Z.
    auto *spin = qobject_cast<SpinEdit *>(sender());
    if (!spin)
        return;
    const EditStep step(*m_ctl.History, EditKind::AreaSize);
    const int axis = spin->Tag;
    const AreaSizeDecision d = DecideAreaSize(axis, value, m_ctl.Edit.GridBox, m_ctl.Edit.GridCount,
                                              CurrentArea(m_ctl.Edit));
    SpinEdit *const spins[3] = {XSE, YSE, ZSE};
    // A refused size puts the spin back to the decided value under the guard, so this handler is
    // not re-entered, and the step ends without a command.
    if (!d.changes) {
        UpdatingGuard guard(Updating);
        spin->setValue(d.area[static_cast<std::size_t>(axis)]);
        return;
    }
    // The selection is moved and repainted before the new area is stored, so the area change and
    // its moves form one step.
    if (d.shiftCells > 0) {
        // As many clicks on the axis's move toward the origin.
        m_ctl.Task.ShiftSelection(m_ctl.Edit, d.shiftCells * MoveOffset(2 * axis + 1));
        m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit);
        RefreshViews(true);
    }
    m_ctl.Edit.AreaX = d.area[0];
    m_ctl.Edit.AreaY = d.area[1];
    m_ctl.Edit.AreaZ = d.area[2];
    {
        // showAxis rewrites the edited spin, and limitedAxis names another axis whose value the
        // decision changed.
        UpdatingGuard guard(Updating);
        if (d.showAxis)
            spin->setValue(d.area[static_cast<std::size_t>(axis)]);
        if (d.limitedAxis >= 0)
            spins[d.limitedAxis]->setValue(d.area[static_cast<std::size_t>(d.limitedAxis)]);
    }
    ResizeEditor(true);
}

void TPlenixForm::MoveSelection(int tag)
{
    // A refused move returns before a step is opened.
    if (!MoveAllowed(tag, m_ctl.Edit.GridBox, CurrentArea(m_ctl.Edit)))
        return;
    const EditStep step(*m_ctl.History, EditKind::Move);
    m_ctl.Task.ShiftSelection(m_ctl.Edit, MoveOffset(tag));
    m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit);
    RefreshViews(true);
}

void TPlenixForm::MoveX0BtClick()
{
    if (auto *button = qobject_cast<SpeedButton *>(sender()))
        MoveSelection(button->Tag);
}

void TPlenixForm::Move0BtClick()
{
    const auto &box = m_ctl.Edit.GridBox;
    // When entries 1, 3 and 5 of GridBox are all zero the button does nothing and no step opens.
    if (box[1] == 0 && box[3] == 0 && box[5] == 0)
        return;
    const EditStep step(*m_ctl.History, EditKind::Move);
    // On the field every record goes to the origin; otherwise only the single selected figure
    // moves.
    if (m_ctl.Edit.OnField)
        m_ctl.Task.AllToOrigin(m_ctl.Edit);
    else if (m_ctl.Task.single)
        m_ctl.Task.single->MoveToOrigin();
    m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit);
    RefreshViews(true);
}

void TPlenixForm::MoveAll0BtClick()
{
    if (!m_ctl.Task.offOrigin)
        return;
    const EditStep step(*m_ctl.History, EditKind::Move);
    m_ctl.Task.AllToOrigin(m_ctl.Edit);
    m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit);
    RefreshViews(true);
}

void TPlenixForm::ClearBtClick()
{
    if (m_ctl.Task.selCount == 0)
        return;
    const EditStep step(*m_ctl.History, EditKind::Clear);
    // With figures on the field and the field record selected, every record is cleared after
    // confirmation when figures have cells; Cancel returns with nothing changed, so no command is
    // pushed.
    if (m_ctl.Edit.OnField && m_ctl.Task.field().selected) {
        if (m_ctl.Task.figureCells != 0 &&
            m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::OkCancel, "",
                            kClearAllQuestion) != dialogs::MessageResult::Ok)
            return;
        for (int i = 0; i < m_ctl.Task.count; ++i)
            m_ctl.Task.records[static_cast<std::size_t>(i)].ClearCells();
    } else {
        for (int i = 0; i < m_ctl.Task.count; ++i) {
            model::TFigure &r = m_ctl.Task.records[static_cast<std::size_t>(i)];
            if (r.selected)
                r.ClearCells();
        }
    }
    m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit);
    RefreshViews(true);
}

void TPlenixForm::PrarllepBtClick()
{
    if (!m_ctl.Task.single)
        return;
    // An empty hook counts as a cancelled dialog.
    const auto box = m_companions.askBoxDimensions ? m_companions.askBoxDimensions()
                                                   : std::optional<std::array<int, 3>>();
    if (!box)
        return;
    // The step opens only after the dialog is confirmed, so cancelling leaves no step.
    const EditStep step(*m_ctl.History, EditKind::BoxFill);
    std::array<int, 3> size = *box;
    // Each size is clamped to 1..kMaxArea, so 0 becomes 1.
    for (int &s : size)
        s = std::clamp(s, 1, model::kMaxArea);

    bool grew = false;
    {
        UpdatingGuard guard(Updating);
        int *const areas[3] = {&m_ctl.Edit.AreaX, &m_ctl.Edit.AreaY, &m_ctl.Edit.AreaZ};
        SpinEdit *const spins[3] = {XSE, YSE, ZSE};
        for (std::size_t i = 0; i < 3; ++i) {
            // The area only grows to fit the box; the spins are set under the guard so XSEChange
            // does not run.
            if (*areas[i] < size[i]) {
                *areas[i] = size[i];
                spins[i]->setValue(size[i]);
                grew = true;
            }
        }
    }
    // The grid is cleared before the box is filled from the origin, so the figure takes exactly
    // the box and loses its other cells.
    model::ClearEditGrid(m_ctl.Edit);
    const auto value = static_cast<std::uint8_t>(m_ctl.Task.single->index + 1);
    for (int z = 0; z < size[2]; ++z)
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x)
                m_ctl.Edit.EditGrid[static_cast<std::size_t>(model::MakeCellCode(x, y, z))] = value;
    m_ctl.Task.single->TakeFromGrid(m_ctl.Edit, false);
    // A grown area needs the editor resized; otherwise a refresh is enough.
    if (grew)
        ResizeEditor(true);
    else
        RefreshViews(true);
}

void TPlenixForm::PrevLayerBtClick()
{
    if (Updating)
        return;
    // The layer toggles change only what is drawn, so they open no edit step.
    PrevLayer = PrevLayerBt->isChecked();
    DrawEditor();
}

void TPlenixForm::NextLayerBtClick()
{
    if (Updating)
        return;
    NextLayer = NextLayerBt->isChecked();
    DrawEditor();
}

} // namespace ui
