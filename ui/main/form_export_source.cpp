// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of ExportSource: the controller's task and solve, the
// window's pictures, and the panel and action the export commands attach to.
#include "ui/main/export_source.h"
#include "ui/main/plenix_form.h"

namespace ui {
namespace {

// Adapts the form and its controller to ExportSource. It holds only references, so it must not
// outlive the form, the panel or the action. Each getter reads the controller anew, so an export
// sees the state at the moment of the call.
class FormExportSource final : public ExportSource
{
  public:
    FormExportSource(TPlenixForm &form, QWidget &browsePanel, QAction &continueAction)
        : m_form(form)
        , m_ctl(form.Controller())
        , m_browsePanel(browsePanel)
        , m_continueAction(continueAction)
    {}

    QWidget &Window() const override { return m_form; }
    QWidget &BrowsePanel() const override { return m_browsePanel; }
    QAction &ContinueAction() const override { return m_continueAction; }
    QMenu *ExportMenu() const override { return m_form.ExportMenu(); }

    bool Solving() const override { return m_ctl.MainState == TMainState::msSolve; }
    bool Browsing() const override { return m_ctl.SolutionMode; }
    int SolutionCount() const override { return m_ctl.SolutionCount(); }
    const model::TTask &Task() const override { return m_ctl.Task; }
    const solver::TSolver &Solver() const override { return m_ctl.Solver; }
    // A number is given only while browsing and while ShownSolutionCells is non-null, that is with
    // no solve running, the index within the solution count, and the solver's cell count equal to
    // the field's.
    std::optional<int> ShownSolution() const override
    {
        if (m_ctl.SolutionMode && m_ctl.ShownSolutionCells())
            return m_ctl.ShownSolution;
        return std::nullopt;
    }

    EditorScene CurrentEditorScene() const override { return m_form.CurrentEditorScene(); }
    QFont EditorFont() const override { return m_form.font(); }
    QString PlainTitle() const override { return m_form.PlainTitle(); }
    dialogs::Messages &Messages() const override { return m_form.Messages(); }
    settings::IniFile &Settings() const override { return m_form.SettingsFile(); }
    std::string CurrentFileName() const override { return m_ctl.Files.CurrentFileName; }
    view3d::ViewState View3DProjection() const override { return m_form.View3D.view; }

  private:
    TPlenixForm &m_form;
    const MainController &m_ctl;
    QWidget &m_browsePanel;
    QAction &m_continueAction;
};

} // namespace

// The caller owns the result. SolP becomes the browse panel and ContinueA the continue action;
// both are dereferenced, so both must exist at this call.
std::unique_ptr<ExportSource> TPlenixForm::MakeExportSource()
{
    return std::make_unique<FormExportSource>(*this, *SolP, *ContinueA);
}

} // namespace ui
