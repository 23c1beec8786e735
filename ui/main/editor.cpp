// The layered editor of the main window: drawing it with the state of its
// buttons, mouse strokes, the size spin edits, the move buttons, clearing and
// the box fill.
#include "model/edit_grid.h"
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

std::array<int, 3> CurrentArea()
{
    return {model::AreaX, model::AreaY, model::AreaZ};
}

} // namespace

void TPlenixForm::DrawEditor()
{
    const bool editingSingle =
        MainState == TMainState::msEdit && !model::OnField && Task.single != nullptr;
    model::MeasureGrid(editingSingle ? *Task.single : Task.field());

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
    scene.grid = model::EditGrid.data();
    scene.geometry = CurrentEditorGeometry();
    scene.selMark = Task.single ? Task.single->index + 1 : -1;
    scene.prevLayer = PrevLayer;
    scene.nextLayer = NextLayer;
    return scene;
}

void TPlenixForm::UpdateEditButtons()
{
    if (MainState != TMainState::msEdit)
        return;
    MoveAll0Bt->setVisible(!model::OnField && Task.offOrigin);
    PrarllepBt->setEnabled(Task.single &&
                           (!model::OnField || (Task.single->index == 0 && Task.figureCells == 0)));
    ClearBt->setEnabled(Task.selCount > 0);
    CopyBt->setEnabled(!model::OnField && Task.single);
    Copy1Bt->setEnabled(!model::OnField && Task.single);
}

void TPlenixForm::ImMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    PaintValue = -1;
    if (History->InStroke())
        History->Finish();
    if (MainState == TMainState::msSolve)
        return;
    const auto cell = HitTest(pos, CurrentEditorGeometry());
    if (!cell) {
        Task.ClearSelection();
        RefreshViews(false);
        return;
    }
    const int code = cell->Code();
    const int cur = model::EditGrid[static_cast<std::size_t>(code)];

    if (MainState == TMainState::msEdit && button == Qt::LeftButton) {
        if (!Task.single)
            return;
        PaintValue = StrokeValue(model::OnField, Task.single->index + 1, cur);
        // The whole stroke, press to release, is one step.
        History->Begin(EditKind::Stroke);
        PaintCell(code);
        return;
    }
    if (!model::OnField && !SolutionMode)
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
    if (const auto cell = HitTest(pos, CurrentEditorGeometry()))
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
    if (ui::PaintCell(Task, static_cast<model::CellCode>(code), PaintValue))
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
        DecideAreaSize(axis, value, model::GridBox, model::GridCount, CurrentArea());
    SpinEdit *const spins[3] = {XSE, YSE, ZSE};
    if (!d.changes) {
        UpdatingGuard guard(Updating);
        spin->setValue(d.area[static_cast<std::size_t>(axis)]);
        return;
    }
    if (d.shiftCells > 0) {
        // As many clicks on the axis's move toward the origin.
        Task.ShiftSelection(d.shiftCells * MoveOffset(2 * axis + 1));
        Task.PaintAllIntoGrid();
        RefreshViews(true);
    }
    model::AreaX = d.area[0];
    model::AreaY = d.area[1];
    model::AreaZ = d.area[2];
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
    if (!MoveAllowed(tag, model::GridBox, CurrentArea()))
        return;
    const EditStep step(*History, EditKind::Move);
    Task.ShiftSelection(MoveOffset(tag));
    Task.PaintAllIntoGrid();
    RefreshViews(true);
}

void TPlenixForm::MoveX0BtClick()
{
    if (auto *button = qobject_cast<SpeedButton *>(sender()))
        MoveSelection(button->Tag);
}

void TPlenixForm::Move0BtClick()
{
    const auto &box = model::GridBox;
    if (box[1] == 0 && box[3] == 0 && box[5] == 0)
        return;
    const EditStep step(*History, EditKind::Move);
    if (model::OnField)
        Task.AllToOrigin();
    else if (Task.single)
        Task.single->MoveToOrigin();
    Task.PaintAllIntoGrid();
    RefreshViews(true);
}

void TPlenixForm::MoveAll0BtClick()
{
    if (!Task.offOrigin)
        return;
    const EditStep step(*History, EditKind::Move);
    Task.AllToOrigin();
    Task.PaintAllIntoGrid();
    RefreshViews(true);
}

void TPlenixForm::ClearBtClick()
{
    if (Task.selCount == 0)
        return;
    const EditStep step(*History, EditKind::Clear);
    if (model::OnField && Task.field().selected) {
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
    Task.PaintAllIntoGrid();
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
        int *const areas[3] = {&model::AreaX, &model::AreaY, &model::AreaZ};
        SpinEdit *const spins[3] = {XSE, YSE, ZSE};
        for (std::size_t i = 0; i < 3; ++i) {
            if (*areas[i] < size[i]) {
                *areas[i] = size[i];
                spins[i]->setValue(size[i]);
                grew = true;
            }
        }
    }
    model::ClearEditGrid();
    const auto value = static_cast<std::uint8_t>(Task.single->index + 1);
    for (int z = 0; z < size[2]; ++z)
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x)
                model::EditGrid[static_cast<std::size_t>(model::MakeCellCode(x, y, z))] = value;
    Task.single->TakeFromGrid(false);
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
