// SPDX-License-Identifier: GPL-3.0-or-later
// The figure list of the main window: layout with the feasibility check,
// drawing, selection by clicks and the buttons that add, copy, delete and
// reorder figures.
#include "model/task.h"
#include "model/thumbnail.h"
#include "solver/check_task.h"
#include "ui/main/figure_list_drawing.h"
#include "ui/main/figure_list_layout.h"
#include "ui/main/message_line.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/plenix_form.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace ui {
namespace {

// The width of the list's view: the scroll box without its vertical scroll bar.
int ListViewWidth(const QScrollArea &box)
{
    return std::max(0, box.width() -
                           box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box));
}

} // namespace

void TPlenixForm::LayoutList()
{
    for (int i = 0; i < m_ctl.Task.count; ++i)
        model::MeasureThumbnail(m_ctl.Task.records[static_cast<std::size_t>(i)], &ListCaptionWidth);
    LayoutThumbnails(m_ctl.Task);
    // The panel always has the list's height and hides an older, longer
    // drawing; it is as wide as the view, or as the list when that is wider
    // (a large field, a thumbnail wider than the view), which then scrolls.
    const QSize used(ZoomExtent(m_ctl.Task.listUsedW, m_zoom),
                     ZoomExtent(m_ctl.Task.listUsedH, m_zoom));
    const int pictureWidth = std::max(ListViewWidth(*ImFSB), used.width());
    ImFP->resize(pictureWidth, used.height());
    // The picture grows in height with the list and never shrinks.
    if (ImF->image().width() != pictureWidth || ImF->image().height() < used.height())
        ImF->SetPictureSize(QSize(pictureWidth, std::max(ImF->image().height(), used.height())));
    std::string message;
    const bool passes = solver::CheckTask(m_ctl.Task, &message);
    SolveBt->setEnabled(passes);
    ShowMessageLine(ErL, QString::fromStdString(message), font());
}

void TPlenixForm::DrawFigureList(bool relayout)
{
    if (relayout)
        LayoutList();
    ui::DrawFigureList(ImF->image(), m_ctl.Task, font(), palette().color(QPalette::Window), m_zoom);
    ImF->update();
}

void TPlenixForm::DrawListAndStrip(bool relayout)
{
    DrawFigureList(relayout);
    DrawColorStrip();
}

void TPlenixForm::ImFMouseDown(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    const int r = FigureAt(m_ctl.Task, UnzoomPixel(pos.x(), m_zoom), UnzoomPixel(pos.y(), m_zoom));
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
    const int w = ListViewWidth(*ImFSB);
    ImFP->resize(w, ImFP->height());
    ImF->SetPictureSize(QSize(w, ImF->image().height()));
    // The width at 100 % that the list, scaled, finds in the view.
    m_ctl.Task.listAreaW = UnzoomLength(w, m_zoom);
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
