// SPDX-License-Identifier: GPL-3.0-or-later
// The 3-D window's life (creation, resize, close, destruction) and its handlers.
#include "ui/view3d/d3_form.h"

#include "model/edit_state.h"
#include "support/scoped_flag.h"
#include "support/settings/settings.h"
#include "support/settings/window_placement.h"
#include "ui/view3d/orientation.h"
#include "ui/view3d/picture_view.h"
#include "ui/view3d/view_button.h"
#include "ui/view3d/view_font.h"
#include "ui/view3d/zoom.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>

namespace view3d {
namespace {

// CustomizeWindowHint replaces Qt's default decorations, so only the listed ones appear: title,
// system menu, maximize and close, with no minimize button.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// Raises the main window's Updating flag while the window sets its own controls.
using UpdatingGuard = support::ScopedFlag;

constexpr const char *kZoomKey = "Zoom"; // section "3D", the zoom in percent

// Turns Qt's button and modifier state into the DragKeys that DragMove reads.
DragKeys KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DragKeys keys;
    keys.left = buttons.testFlag(Qt::LeftButton);
    keys.right = buttons.testFlag(Qt::RightButton);
    keys.alt = modifiers.testFlag(Qt::AltModifier);
    keys.shift = modifiers.testFlag(Qt::ShiftModifier);
    keys.ctrl = modifiers.testFlag(Qt::ControlModifier);
    return keys;
}

} // namespace

TD3Form::TD3Form(D3Links links, QWidget *parent)
    : QWidget(parent, kWindowFlags)
    , m_links(std::move(links))
{
    Q_ASSERT(m_links.task && m_links.edit && m_links.settings && m_links.solutionMode &&
             m_links.updating);
    setWindowTitle(QStringLiteral("3-мерный показ"));
    setFont(ViewFont());
    CreateControls();
    ConnectHandlers();
    resize(kClientWidth, kClientHeight);
    // The minimum keeps the whole control panel and the strip's check boxes visible.
    setMinimumSize(kLeftWidth + StripP->minimumWidth(), LeftP->minimumHeight());
    ArrangePanels();
    // Im starts at the size of the scrolled area that ArrangePanels has just set.
    Im->resize(ImSB->size());
    Im->GrowPicture(Im->size());
    Im->image().fill(Qt::white);
    m_renderer.SetButtonFace(palette().color(QPalette::Button));
    m_renderer.SetLetterFont(ViewFont());
    Im0->image().fill(palette().color(QPalette::Button));
    ShowSettings();
    // Without a settings file, neither the placement nor the zoom is restored. The zoom is stored
    // in percent, and the current zoom is the default when the key is missing.
    if (m_links.settingsFile) {
        settings::RestorePlacement(*this, *m_links.settingsFile, settings::k3DSection,
                                   settings::kWinPositionKey);
        m_links.settings->Zoom = ZoomFromPercent(m_links.settingsFile->ReadInteger(
            settings::k3DSection, kZoomKey, ZoomToPercent(m_links.settings->Zoom)));
    }
}

TD3Form::~TD3Form()
{
    // FormDestroy: the placement is stored in every case.
    if (m_links.settingsFile) {
        // The zoom is written back in percent, matching what the constructor reads.
        m_placement.Save(*this, *m_links.settingsFile, settings::k3DSection,
                         settings::kWinPositionKey);
        m_links.settingsFile->WriteInteger(settings::k3DSection, kZoomKey,
                                           ZoomToPercent(m_links.settings->Zoom));
    }
}

void TD3Form::setVisible(bool visible)
{
    if (!visible)
        m_placement.Note(*this);
    QWidget::setVisible(visible);
}

Scene TD3Form::CurrentScene() const
{
    Scene scene;
    scene.task = m_links.task;
    scene.grid = m_links.edit->EditGrid.data();
    scene.onField = m_links.edit->OnField;
    scene.solutionMode = *m_links.solutionMode;
    scene.showOnlySelected = m_links.edit->ShowOnlySelected;
    scene.settings = *m_links.settings;
    // The renderer gets the zoom as drawn, capped for the layout, while the stored zoom is left
    // unchanged.
    scene.settings.Zoom = DrawnZoom();
    return scene;
}

const model::TFigure *TD3Form::LayoutBox(std::array<int, 3> &size) const
{
    Scene scene;
    scene.task = m_links.task;
    scene.onField = m_links.edit->OnField;
    scene.solutionMode = *m_links.solutionMode;
    const model::TFigure *R = LayoutRecord(scene);
    // With no layout record, the size is all zeros and the caller gets null.
    size = R ? std::array<int, 3>{R->sizeX, R->sizeY, R->sizeZ} : std::array<int, 3>{};
    return R;
}

double TD3Form::DrawnZoom() const
{
    const double zoom = ClampZoom(m_links.settings->Zoom);
    std::array<int, 3> size;
    if (!LayoutBox(size))
        return zoom;
    // Without a layout record, only the clamp applies.
    return std::min(zoom, ZoomLimit(m_links.settings->view, size));
}

QSize TD3Form::PictureArea(const Scene &scene) const
{
    std::array<int, 3> size;
    Vec2 extent =
        LayoutBox(size) ? ZoomedExtent(scene.settings.view, size, scene.settings.Zoom) : Vec2{};
    const int bar = ImSB->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ImSB);
    // A picture larger than the area keeps a margin at its sides when scrolled.
    if (extent.x > 0 && extent.y > 0)
        extent = extent + Vec2{2 * kFitMargin, 2 * kFitMargin};
    QSize view = ImSB->size();
    // A scroll bar takes room from the other direction, so a picture that overflows one way is
    // checked again against the other size less the bar. For example, with a 300×200 view, bar 16
    // and extent 320×190: wide is true, so high becomes 190 > 184 and is also true. The view
    // shrinks to 284×184 and the result is 320×190.
    bool wide = extent.x > view.width(), high = extent.y > view.height();
    if (wide && !high)
        high = extent.y > view.height() - bar;
    if (high && !wide)
        wide = extent.x > view.width() - bar;
    if (wide)
        view.rheight() -= bar;
    if (high)
        view.rwidth() -= bar;
    // The final expandedTo keeps the size from going negative when the area is narrower than a
    // scroll bar.
    return view.expandedTo(QSize(extent.x, extent.y)).expandedTo(QSize(0, 0));
}

QPoint TD3Form::InView(QPoint pos) const
{
    // Im moves to negative offsets inside the scroll area when scrolled, so adding its position
    // gives the point within the visible area.
    return pos + Im->pos();
}

void TD3Form::Redraw3D()
{
    // Im and its image are sized from the scene's zoom before the renderer draws into them.
    const Scene scene = CurrentScene();
    const QSize area = PictureArea(scene);
    Im->resize(area);
    Im->GrowPicture(area);
    m_renderer.Redraw3D(scene, Im->image(), area, Im0->image());
    Im->update();
    Im0->update();
}

void TD3Form::FitToWindow()
{
    std::array<int, 3> size;
    if (!LayoutBox(size))
        return;
    // FitZoom works from the visible area of ImSB and the clamped current zoom.
    m_links.settings->Zoom =
        FitZoom(View(), size, ImSB->width(), ImSB->height(), ClampZoom(m_links.settings->Zoom));
    Redraw3D();
}

void TD3Form::ActualSize()
{
    m_links.settings->Zoom = 1.0;
    Redraw3D();
}

void TD3Form::ShowSettings()
{
    const View3DSettings &s = *m_links.settings;
    // Setting WidthCE emits valueChanged, and WidthCEChange returns while the guard holds Updating
    // raised.
    UpdatingGuard guard(*m_links.updating);
    (s.view.Isometric ? IsoBt : RectPrBt)->setChecked(true);
    IsGridCB->setChecked(s.IsGrid);
    IsTranspCB->setChecked(s.IsTransp);
    IsColorCB->setChecked(s.IsColor);
    IsFieldCB->setChecked(s.IsField);
    WidthCE->setValue(s.view.CellWidth);
}

void TD3Form::FormResize()
{
    Im->GrowPicture(Im->size());
    Redraw3D();
}

void TD3Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The panels are laid out first, because FormResize and PictureArea read the new size of ImSB.
    ArrangePanels();
    FormResize();
}

void TD3Form::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; the main window releases its button.
    QWidget::closeEvent(event);
    emit closed();
}

void TD3Form::SetCellWidth(int w, bool showInSpin)
{
    // The view keeps the clamped width; with showInSpin the spin edit shows that clamped value
    // without calling WidthCEChange again.
    const int clamped = view3d::SetCellWidth(View(), w);
    if (showInSpin) {
        UpdatingGuard guard(*m_links.updating);
        WidthCE->setValue(clamped);
    }
    Redraw3D();
}

void TD3Form::IsColorCBClick()
{
    // While Updating is raised, the program itself is setting the controls, so neither the
    // settings nor the picture change.
    if (Updating())
        return;
    m_links.settings->IsColor = IsColorCB->isChecked();
    Redraw3D();
}

void TD3Form::IsTranspCBClick()
{
    if (Updating())
        return;
    m_links.settings->IsTransp = IsTranspCB->isChecked();
    Redraw3D();
}

void TD3Form::IsGridCBClick()
{
    if (Updating())
        return;
    m_links.settings->IsGrid = IsGridCB->isChecked();
    Redraw3D();
}

void TD3Form::IsFieldCBClick()
{
    if (Updating())
        return;
    m_links.settings->IsField = IsFieldCB->isChecked();
    Redraw3D();
}

void TD3Form::RectPrBtClick()
{
    // Even while Updating is raised, the picture is redrawn, but the projection is changed only on
    // a user click.
    if (!Updating())
        SetOblique(View());
    Redraw3D();
}

void TD3Form::IsoBtClick()
{
    if (!Updating())
        SetIsometric(View());
    Redraw3D();
}

void TD3Form::LTurnBtClick()
{
    const auto *button = qobject_cast<const ViewButton *>(sender());
    Q_ASSERT(button);
    // The six turn buttons share this handler; the clicked button's Tag is the turn that is
    // composed with the current orientation.
    View().Orientation = ComposeTurn(View().Orientation, button->Tag);
    Redraw3D();
}

void TD3Form::InitOrBtClick()
{
    View().Orientation = kStartOrientation;
    Redraw3D();
}

void TD3Form::Slope0BtClick()
{
    Slope0(View());
    Redraw3D();
}

void TD3Form::Slope45BtClick()
{
    Slope45(View());
    Redraw3D();
}

void TD3Form::DefSlopeBtClick()
{
    DefaultSlope(View());
    Redraw3D();
}

void TD3Form::DefWidthBtClick()
{
    SetCellWidth(kDefaultCellWidth, true);
}

void TD3Form::WidthCEChange(int value)
{
    // A value outside 10..100 is clamped for drawing; the spin edit keeps it.
    if (Updating())
        return;
    SetCellWidth(value, false);
}

void TD3Form::HelpBtClick()
{
    if (m_links.showHelp)
        m_links.showHelp();
}

void TD3Form::ImMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos)
{
    const QPoint p = InView(pos);
    // The drag is measured from the view and point at the press.
    m_dragStart = {View(), p.x(), p.y()};
    m_dragging = true;
}

void TD3Form::ImMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    // Measured in the visible area, so that scrolling or a picture that grows
    // during the drag does not change its speed.
    const QPoint p = InView(pos);
    const QSize view = ImSB->viewport()->size();
    // A move without a press, or one that DragMove rejects, ends the drag until the next press.
    if (!m_dragging || !DragMove(View(), m_dragStart, p.x(), p.y(), view.width(), view.height(),
                                 KeysOf(buttons, modifiers))) {
        m_dragging = false;
        return;
    }
    // Moves that leave the view equal to the renderer's PreviewMemo are not redrawn.
    if (!(View() == m_renderer.PreviewMemo())) {
        SetReference(View());
        Redraw3D();
    }
}

void TD3Form::ImMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    m_dragging = false;
    if (!View().Isometric)
        return;
    // The angles back into their normal ranges; the picture stays the same.
    FinishDrag(View());
    Redraw3D();
}

void TD3Form::ImWheel(int angleDelta, QPoint pos)
{
    std::array<int, 3> size;
    if (!LayoutBox(size))
        return;
    // The wheel works from the zoom as drawn, and WheelZoom keeps the result under the layout's
    // limit. An unchanged zoom means nothing to redraw or scroll.
    const double before = DrawnZoom();
    const double after = WheelZoom(before, angleDelta, ZoomLimit(View(), size));
    if (after == before)
        return;
    // The old size is taken before Redraw3D resizes Im. The scroll positions are set afterwards,
    // from the old and new sizes, the zoom ratio, the point on the picture and the same point in
    // the visible area.
    const QSize oldSize = Im->size();
    const QPoint mouse = InView(pos);
    m_links.settings->Zoom = after;
    Redraw3D();
    const double ratio = after / before;
    ImSB->horizontalScrollBar()->setValue(
        AnchoredScroll(oldSize.width(), Im->width(), ratio, pos.x(), mouse.x()));
    ImSB->verticalScrollBar()->setValue(
        AnchoredScroll(oldSize.height(), Im->height(), ratio, pos.y(), mouse.y()));
}

} // namespace view3d
