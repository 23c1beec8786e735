// The figure list of the main window: layout with the feasibility check,
// drawing, selection by clicks and the buttons that add, copy, delete and
// reorder figures.
#include "model/task.h"
#include "model/thumbnail.h"
#include "solver/check_task.h"
#include "ui/main/figure_list_drawing.h"
#include "ui/main/figure_list_layout.h"
#include "ui/main/message_line.h"
#include "ui/main/plenix_form.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QStyle>

namespace ui {

void TPlenixForm::LayoutList()
{
    for (int i = 0; i < Task.count; ++i)
        model::MeasureThumbnail(Task.records[static_cast<std::size_t>(i)], &ListCaptionWidth);
    LayoutThumbnails(Task);
    ImFP->resize(ImFP->width(), Task.listUsedH);
    // The picture grows with the list and never shrinks; the panel around it
    // always has the list's height and hides an older, longer drawing.
    if (ImF->image().height() < Task.listUsedH)
        ImF->SetPictureSize(QSize(ImF->image().width(), Task.listUsedH));
    std::string message;
    const bool passes = solver::CheckTask(Task, &message);
    SolveBt->setEnabled(passes);
    ShowMessageLine(ErL, QString::fromStdString(message), font());
}

void TPlenixForm::DrawFigureList(bool relayout)
{
    if (relayout)
        LayoutList();
    ui::DrawFigureList(ImF->image(), Task, font(), palette().color(QPalette::Window));
    ImF->update();
}

void TPlenixForm::DrawListAndStrip(bool relayout)
{
    DrawFigureList(relayout);
    DrawColorStrip();
}

void TPlenixForm::ImFMouseDown(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    const int r = FigureAt(Task, pos.x(), pos.y());
    if (r < 0)
        return;
    model::TFigure &record = Task.records[static_cast<std::size_t>(r)];
    if (modifiers & Qt::ControlModifier) {
        record.selected = record.selected ? 0 : 1;
    } else if (modifiers & Qt::ShiftModifier) {
        Task.SelectRange(r);
    } else {
        Task.ClearSelection();
        record.selected = 1;
    }
    RefreshViews(false);
}

void TPlenixForm::ImFSBResize(bool draw)
{
    const int w = std::max(0, ImFSB->width() -
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ImFSB));
    ImFP->resize(w, ImFP->height());
    ImF->SetPictureSize(QSize(w, ImF->image().height()));
    Task.listAreaW = w;
    if (draw)
        DrawListAndStrip(true);
}

void TPlenixForm::PlusBtClick()
{
    const EditStep step(*History, EditKind::AddFigure);
    if (Task.InsertFigure(Task.InsertPosition(), Colors))
        RefreshViews(false);
}

void TPlenixForm::CopyBtClick()
{
    auto *button = qobject_cast<SpeedButton *>(sender());
    if (!Task.single)
        return;
    const EditStep step(*History, EditKind::CopyFigure);
    const int s = Task.single->index;
    if (!Task.InsertFigure(s + 1, Colors))
        return;
    const model::TFigure &source = Task.records[static_cast<std::size_t>(s)];
    model::TFigure &copy = Task.records[static_cast<std::size_t>(s + 1)];
    copy.CopyFrom(source);
    copy.index = s + 1;
    copy.Recount();
    if (button && button->Tag == 1)
        copy.color = Task.PickNewColor(Colors, source.color);
    RefreshViews(false);
}

void TPlenixForm::MinusBtClick()
{
    const EditStep step(*History, EditKind::DeleteFigures);
    if (Task.DeleteSelected())
        RefreshViews(false);
}

void TPlenixForm::FirstBtClick()
{
    const EditStep step(*History, EditKind::Reorder);
    Task.MoveSelected(model::ReorderTarget::First);
    RefreshViews(false);
}

void TPlenixForm::PrevBtClick()
{
    const EditStep step(*History, EditKind::Reorder);
    Task.MoveSelected(model::ReorderTarget::Prev);
    RefreshViews(false);
}

void TPlenixForm::NextBtClick()
{
    const EditStep step(*History, EditKind::Reorder);
    Task.MoveSelected(model::ReorderTarget::Next);
    RefreshViews(false);
}

void TPlenixForm::LastBtClick()
{
    const EditStep step(*History, EditKind::Reorder);
    Task.MoveSelected(model::ReorderTarget::Last);
    RefreshViews(false);
}

} // namespace ui
