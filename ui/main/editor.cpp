// The layered editor of the main window: drawing it with the state of its
// buttons, mouse strokes, the size spin edits, the move buttons, clearing and
// the box fill.
#include "model/edit_state.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/ui_font.h"
#include "ui/main/editor_drawing.h"
#include "ui/main/editor_geometry.h"
#include "ui/main/editor_rules.h"
#include "ui/main/plenix_form.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QScrollArea>

namespace ui {
namespace {

constexpr const char *kClearAllQuestion =
    "При операции будет обнулено поле и все фигурки. Продолжить?";

std::array<int, 3> CurrentArea(const model::EditState &state)
{
    return {state.AreaX, state.AreaY, state.AreaZ};
}

} // namespace

void TPlenixForm::DrawEditor()
{
    const bool editingSingle =
        MainState == TMainState::msEdit && !Edit.OnField && Task.single != nullptr;
    model::MeasureGrid(Edit, editingSingle ? *Task.single : Task.field());

    UpdateEditButtons();
    UpdateOnlySelCB();

    const EditorScene scene = CurrentEditorScene();
    if (Im->image().size() != scene.geometry.ImageSize())
        Im->SetPictureSize(scene.geometry.ImageSize());
    ui::DrawEditor(Im->image(), scene, font());
    Im->update();
    Redraw3D();
}

EditorScene TPlenixForm::CurrentEditorScene() const
{
    EditorScene scene;
    scene.task = &Task;
    scene.grid = Edit.EditGrid.data();
    scene.geometry = CurrentEditorGeometry(Edit);
    scene.selMark = Task.single ? Task.single->index + 1 : -1;
    scene.prevLayer = PrevLayer;
    scene.nextLayer = NextLayer;
    return scene;
}

void TPlenixForm::UpdateEditButtons()
{
    if (MainState != TMainState::msEdit)
        return;
    MoveAll0Bt->setVisible(!Edit.OnField && Task.offOrigin);
    PrarllepBt->setEnabled(Task.single &&
                           (!Edit.OnField || (Task.single->index == 0 && Task.figureCells == 0)));
    ClearBt->setEnabled(Task.selCount > 0);
    CopyBt->setEnabled(!Edit.OnField && Task.single);
    Copy1Bt->setEnabled(!Edit.OnField && Task.single);
}

void TPlenixForm::ImMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    PaintValue = -1;
    if (History->InStroke())
        History->Finish();
    if (MainState == TMainState::msSolve)
        return;
    const auto cell = HitTest(pos, CurrentEditorGeometry(Edit));
    if (!cell) {
        Task.ClearSelection();
        RefreshViews(false);
        return;
    }
    const int code = cell->Code();
    const int cur = Edit.EditGrid[static_cast<std::size_t>(code)];

    if (MainState == TMainState::msEdit && button == Qt::LeftButton) {
        if (!Task.single)
            return;
        PaintValue = StrokeValue(Edit.OnField, Task.single->index + 1, cur);
        // The whole stroke, press to release, is one step.
        History->Begin(EditKind::Stroke);
        PaintCell(code);
        return;
    }
    if (!Edit.OnField && !SolutionMode)
        return;
    if (cur != 0 && Task.single && Task.single->index == cur - 1)
        return;
    Task.ClearSelection();
    if (cur != 0 && cur - 1 < Task.count)
        Task.records[static_cast<std::size_t>(cur - 1)].selected = 1;
    RefreshViews(false);
}

void TPlenixForm::ImMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos)
{
    if (PaintValue < 0 || MainState != TMainState::msEdit || !Task.single)
        return;
    if (!(buttons & Qt::LeftButton)) {
        PaintValue = -1;
        if (History->InStroke())
            History->Finish();
        return;
    }
    if (const auto cell = HitTest(pos, CurrentEditorGeometry(Edit)))
        PaintCell(cell->Code());
}

void TPlenixForm::ImMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    PaintValue = -1;
    if (History->InStroke())
        History->Finish();
}

void TPlenixForm::PaintCell(int code)
{
    if (ui::PaintCell(Task, Edit, static_cast<model::CellCode>(code), PaintValue))
        RefreshViews(true);
}

void TPlenixForm::XSEChange(int value)
{
    if (Updating)
        return;
    auto *spin = qobject_cast<SpinEdit *>(sender());
    if (!spin)
        return;
    const EditStep step(*History, EditKind::AreaSize);
    const int axis = spin->Tag;
    const AreaSizeDecision d =
        DecideAreaSize(axis, value, Edit.GridBox, Edit.GridCount, CurrentArea(Edit));
    SpinEdit *const spins[3] = {XSE, YSE, ZSE};
    if (!d.changes) {
        UpdatingGuard guard(Updating);
        spin->setValue(d.area[static_cast<std::size_t>(axis)]);
        return;
    }
    if (d.shiftCells > 0) {
        // As many clicks on the axis's move toward the origin.
        Task.ShiftSelection(Edit, d.shiftCells * MoveOffset(2 * axis + 1));
        Task.PaintAllIntoGrid(Edit);
        RefreshViews(true);
    }
    Edit.AreaX = d.area[0];
    Edit.AreaY = d.area[1];
    Edit.AreaZ = d.area[2];
    {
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
    if (!MoveAllowed(tag, Edit.GridBox, CurrentArea(Edit)))
        return;
    const EditStep step(*History, EditKind::Move);
    Task.ShiftSelection(Edit, MoveOffset(tag));
    Task.PaintAllIntoGrid(Edit);
    RefreshViews(true);
}

void TPlenixForm::MoveX0BtClick()
{
    if (auto *button = qobject_cast<SpeedButton *>(sender()))
        MoveSelection(button->Tag);
}

void TPlenixForm::Move0BtClick()
{
    const auto &box = Edit.GridBox;
    if (box[1] == 0 && box[3] == 0 && box[5] == 0)
        return;
    const EditStep step(*History, EditKind::Move);
    if (Edit.OnField)
        Task.AllToOrigin(Edit);
    else if (Task.single)
        Task.single->MoveToOrigin();
    Task.PaintAllIntoGrid(Edit);
    RefreshViews(true);
}

void TPlenixForm::MoveAll0BtClick()
{
    if (!Task.offOrigin)
        return;
    const EditStep step(*History, EditKind::Move);
    Task.AllToOrigin(Edit);
    Task.PaintAllIntoGrid(Edit);
    RefreshViews(true);
}

void TPlenixForm::ClearBtClick()
{
    if (Task.selCount == 0)
        return;
    const EditStep step(*History, EditKind::Clear);
    if (Edit.OnField && Task.field().selected) {
        if (Task.figureCells != 0 &&
            m_messages.Show(dialogs::MessageIcon::Question, dialogs::MessageButtons::OkCancel, "",
                            kClearAllQuestion) != dialogs::MessageResult::Ok)
            return;
        for (int i = 0; i < Task.count; ++i)
            Task.records[static_cast<std::size_t>(i)].ClearCells();
    } else {
        for (int i = 0; i < Task.count; ++i) {
            model::TFigure &r = Task.records[static_cast<std::size_t>(i)];
            if (r.selected)
                r.ClearCells();
        }
    }
    Task.PaintAllIntoGrid(Edit);
    RefreshViews(true);
}

void TPlenixForm::PrarllepBtClick()
{
    if (!Task.single)
        return;
    const auto box = m_companions.askBoxDimensions ? m_companions.askBoxDimensions()
                                                   : std::optional<std::array<int, 3>>();
    if (!box)
        return;
    const EditStep step(*History, EditKind::BoxFill);
    std::array<int, 3> size = *box;
    for (int &s : size)
        s = std::clamp(s, 1, model::kMaxArea);

    bool grew = false;
    {
        UpdatingGuard guard(Updating);
        int *const areas[3] = {&Edit.AreaX, &Edit.AreaY, &Edit.AreaZ};
        SpinEdit *const spins[3] = {XSE, YSE, ZSE};
        for (std::size_t i = 0; i < 3; ++i) {
            if (*areas[i] < size[i]) {
                *areas[i] = size[i];
                spins[i]->setValue(size[i]);
                grew = true;
            }
        }
    }
    model::ClearEditGrid(Edit);
    const auto value = static_cast<std::uint8_t>(Task.single->index + 1);
    for (int z = 0; z < size[2]; ++z)
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x)
                Edit.EditGrid[static_cast<std::size_t>(model::MakeCellCode(x, y, z))] = value;
    Task.single->TakeFromGrid(Edit, false);
    if (grew)
        ResizeEditor(true);
    else
        RefreshViews(true);
}

void TPlenixForm::PrevLayerBtClick()
{
    if (Updating)
        return;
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
