// SPDX-License-Identifier: GPL-3.0-or-later
// The 3-D window: a separate, non-modal window with the projection, width,
// slope and turn controls and the orientation preview on the left, four
// display switches above the picture, and the picture, in which dragging with
// the mouse changes the slope or the viewing angles. Every control changes the
// 3-D settings and redraws through Redraw3D.
//
// How the program wires it to the main window (ui/main/program_windows.cpp): the
// main window is created first, then this window, and they are destroyed in the
// reverse order, so that this window stores its placement while the settings
// file is still open. Its close signal releases the main window's Is3DBt, and
// the main window shows, hides and redraws it through its companion hooks.
//
// The window reads EditGrid, OnField and ShowOnlySelected of the main
// window's editing state. Its
// controls take the settings when it is created (the main window has read them
// by then); ShowSettings does that again should they change elsewhere.
#pragma once

#include "model/edit_state.h"
#include "model/task.h"
#include "support/settings/window_placement.h"
#include "ui/view3d/drag.h"
#include "ui/view3d/renderer.h"
#include "ui/view3d/view_settings.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace settings {
class IniFile;
}

namespace view3d {

class PictureView;
class ViewButton;

// What the window reads and changes outside itself; every pointer but the
// settings file must be set and outlive the window.
struct D3Links
{
    const model::TTask *task = nullptr;
    const model::EditState *edit = nullptr;    // the main window's EditGrid and display modes
    View3DSettings *settings = nullptr;        // kept and stored by the main window
    const bool *solutionMode = nullptr;        // the main window browses solutions
    bool *updating = nullptr;                  // the main window's Updating guard
    settings::IniFile *settingsFile = nullptr; // placement in "3D"; none: not stored
    std::function<void()> showHelp;            // the help on the 3-D view
};

class TD3Form : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kClientWidth = 420; // designed client area
    static constexpr int kClientHeight = 270;
    static constexpr int kLeftWidth = 118;  // control panel
    static constexpr int kStripHeight = 28; // check boxes above the picture

    // Builds the controls, shows the settings in them and restores the placement.
    explicit TD3Form(D3Links links, QWidget *parent = nullptr);
    // Stores the placement (FormDestroy): where the window stood when last shown.
    ~TD3Form() override;
    TD3Form(const TD3Form &) = delete;
    TD3Form &operator=(const TD3Form &) = delete;

    // Redraws the picture and, when the projection changed, the preview.
    void Redraw3D();
    // What the picture shows now: the task, EditGrid, the display modes and the
    // settings. The picture's size is that of Im.
    Scene CurrentScene() const;
    // The controls take the settings while Updating is raised: the projection
    // button, the four check boxes and the width.
    void ShowSettings();

    // Scales the picture so that the whole of it fits into the window's picture
    // area ("По размеру окна", FitA); the zoom is kept in the settings.
    void FitToWindow();
    // The picture at its cells' own width again ("Исходный размер", ActualSizeA).
    void ActualSize();

    // Notes the placement before the window hides, while it is still on the screen.
    void setVisible(bool visible) override;

    const TRenderer3D &Renderer() const { return m_renderer; }
    bool Dragging() const { return m_dragging; }

    // --- Controls ----------------------------------------------------------------
    QWidget *LeftP = nullptr;       // control panel, 118 wide
    ViewButton *RectPrBt = nullptr; // oblique projection; grouped with IsoBt
    ViewButton *IsoBt = nullptr;
    ViewButton *HelpBt = nullptr;
    QLabel *WidthL = nullptr; // "Ширина клетки"
    QSpinBox *WidthCE = nullptr;
    ViewButton *DefWidthBt = nullptr;
    QLabel *SlopeL = nullptr; // "Наклон"
    ViewButton *Slope0Bt = nullptr;
    ViewButton *Slope45Bt = nullptr;
    ViewButton *DefSlopeBt = nullptr;
    ViewButton *LTurnBt = nullptr; // turn pad; Tag is the turn code
    ViewButton *UpBt = nullptr;
    ViewButton *RTurnBt = nullptr;
    ViewButton *LeftBt = nullptr;
    ViewButton *InitOrBt = nullptr;
    ViewButton *RightBt = nullptr;
    ViewButton *DownBt = nullptr;
    PictureView *Im0 = nullptr; // orientation preview, 106 x 106
    QWidget *StripP = nullptr;  // the check boxes
    QCheckBox *IsColorCB = nullptr;
    QCheckBox *IsTranspCB = nullptr;
    QCheckBox *IsGridCB = nullptr;
    QCheckBox *IsFieldCB = nullptr;
    QScrollArea *ImSB = nullptr;    // scrolls the picture when it is larger than its area
    PictureView *Im = nullptr;      // the picture, at least as large as the area of ImSB
    QAction *FitA = nullptr;        // Ctrl+0; also in the context menus of the panels
    QAction *ActualSizeA = nullptr; // Ctrl+1

    // --- Handlers ------------------------------------------------------------------
    void IsColorCBClick();
    void IsTranspCBClick();
    void IsGridCBClick();
    void IsFieldCBClick();
    void RectPrBtClick();
    void IsoBtClick();
    void LTurnBtClick(); // shared by the six turn buttons
    void InitOrBtClick();
    void Slope0BtClick();
    void Slope45BtClick();
    void DefSlopeBtClick();
    void DefWidthBtClick();
    void WidthCEChange(int value);
    void HelpBtClick();
    void ImMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ImMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ImMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ImWheel(int angleDelta, QPoint pos); // zooms about the point under the mouse

  signals:
    // The user closed the window: the main window clears Is3D and releases Is3DBt.
    void closed();

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    // d3_form_controls.cpp: the controls with their places, texts and hints, the
    // handlers connected to them, and the docking of the panels.
    void CreateControls();
    void CreateLeftPanel();
    void CreateStrip();
    void CreateActions();
    void ConnectHandlers();
    void ArrangePanels();

    void FormResize();
    // The record that lays out the picture and the zoom it is drawn at: the
    // stored zoom, kept below the largest picture allowed.
    const model::TFigure *LayoutBox(std::array<int, 3> &size) const;
    double DrawnZoom() const;
    // Size of the picture control: the visible area, or the whole picture with
    // room for the scroll bars when it does not fit.
    QSize PictureArea(const Scene &scene) const;
    // The visible part of the picture, in the picture's pixels.
    QPoint InView(QPoint pos) const;
    // Sets the width and, with showInSpin, shows it in WidthCE with Updating raised.
    void SetCellWidth(int w, bool showInSpin);
    ViewState &View() { return m_links.settings->view; }
    bool Updating() const { return *m_links.updating; }

    D3Links m_links;
    TRenderer3D m_renderer;
    bool m_dragging = false;
    DragStart m_dragStart;
    settings::ShownPlacement m_placement; // where the window stood when last shown
};

} // namespace view3d
