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
    for (int i = 0; i < m_ctl.Task.count; ++i)
        model::MeasureThumbnail(m_ctl.Task.records[static_cast<std::size_t>(i)], &ListCaptionWidth);
    LayoutThumbnails(m_ctl.Task);
    ImFP->resize(ImFP->width(), m_ctl.Task.listUsedH);
    // The picture grows with the list and never shrinks; the panel around it
    // always has the list's height and hides an older, longer drawing.
    if (ImF->image().height() < m_ctl.Task.listUsedH)
        ImF->SetPictureSize(QSize(ImF->image().width(), m_ctl.Task.listUsedH));
    std::string message;
    const bool passes = solver::CheckTask(m_ctl.Task, &message);
    SolveBt->setEnabled(passes);
    ShowMessageLine(ErL, QString::fromStdString(message), font());
}

void TPlenixForm::DrawFigureList(bool relayout)
{
    if (relayout)
        LayoutList();
    ui::DrawFigureList(ImF->image(), m_ctl.Task, font(), palette().color(QPalette::Window));
    ImF->update();
}

void TPlenixForm::DrawListAndStrip(bool relayout)
{
    DrawFigureList(relayout);
    DrawColorStrip();
}

void TPlenixForm::ImFMouseDown(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    const int r = FigureAt(m_ctl.Task, pos.x(), pos.y());
    if (r < 0)
        return;
    model::TFigure &record = m_ctl.Task.records[static_cast<std::size_t>(r)];
    if (modifiers & Qt::ControlModifier) {
        record.selected = record.selected ? 0 : 1;
    } else if (modifiers & Qt::ShiftModifier) {
        m_ctl.Task.SelectRange(r);
    } else {
        m_ctl.Task.ClearSelection();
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
    m_ctl.Task.listAreaW = w;
    if (draw)
        DrawListAndStrip(true);
}

void TPlenixForm::PlusBtClick()
{
    const EditStep step(*m_ctl.History, EditKind::AddFigure);
    if (m_ctl.Task.InsertFigure(m_ctl.Task.InsertPosition(), m_ctl.Colors))
        RefreshViews(false);
}

void TPlenixForm::CopyBtClick()
{
    auto *button = qobject_cast<SpeedButton *>(sender());
    if (!m_ctl.Task.single)
        return;
    const EditStep step(*m_ctl.History, EditKind::CopyFigure);
    const int s = m_ctl.Task.single->index;
    if (!m_ctl.Task.InsertFigure(s + 1, m_ctl.Colors))
        return;
    const model::TFigure &source = m_ctl.Task.records[static_cast<std::size_t>(s)];
    model::TFigure &copy = m_ctl.Task.records[static_cast<std::size_t>(s + 1)];
    copy.CopyFrom(source);
    copy.index = s + 1;
    copy.Recount();
    if (button && button->Tag == 1)
        copy.color = m_ctl.Task.PickNewColor(m_ctl.Colors, source.color);
    RefreshViews(false);
}

void TPlenixForm::MinusBtClick()
{
    const EditStep step(*m_ctl.History, EditKind::DeleteFigures);
    if (m_ctl.Task.DeleteSelected())
        RefreshViews(false);
}

void TPlenixForm::FirstBtClick()
{
    const EditStep step(*m_ctl.History, EditKind::Reorder);
    m_ctl.Task.MoveSelected(model::ReorderTarget::First);
    RefreshViews(false);
}

void TPlenixForm::PrevBtClick()
{
    const EditStep step(*m_ctl.History, EditKind::Reorder);
    m_ctl.Task.MoveSelected(model::ReorderTarget::Prev);
    RefreshViews(false);
}

void TPlenixForm::NextBtClick()
{
    const EditStep step(*m_ctl.History, EditKind::Reorder);
    m_ctl.Task.MoveSelected(model::ReorderTarget::Next);
    RefreshViews(false);
}

void TPlenixForm::LastBtClick()
{
    const EditStep step(*m_ctl.History, EditKind::Reorder);
    m_ctl.Task.MoveSelected(model::ReorderTarget::Last);
    RefreshViews(false);
}

} // namespace ui
