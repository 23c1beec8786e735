// The main window's side of ExportSource.
#include "ui/main/export_source.h"
#include "ui/main/plenix_form.h"

namespace ui {

class FormExportSource final : public ExportSource
{
  public:
    explicit FormExportSource(TPlenixForm &form)
        : m_form(form)
    {}

    QWidget &Window() const override { return m_form; }
    QWidget &BrowsePanel() const override { return *m_form.SolP; }
    QAction &ContinueAction() const override { return *m_form.ContinueA; }

    bool Solving() const override { return m_form.MainState == TMainState::msSolve; }
    bool Browsing() const override { return m_form.SolutionMode; }
    int SolutionCount() const override { return m_form.SolutionCount(); }
    const model::TTask &Task() const override { return m_form.Task; }
    const solver::TSolver &Solver() const override { return m_form.Solver; }
    std::optional<int> ShownSolution() const override
    {
        if (m_form.SolutionMode && m_form.ShownSolutionCells())
            return m_form.ShownSolution;
        return std::nullopt;
    }

    EditorScene CurrentEditorScene() const override { return m_form.CurrentEditorScene(); }
    QFont EditorFont() const override { return m_form.font(); }
    QString PlainTitle() const override { return m_form.PlainTitle(); }
    dialogs::Messages &Messages() const override { return m_form.Messages(); }
    settings::IniFile &Settings() const override { return m_form.SettingsFile(); }
    std::string CurrentFileName() const override { return m_form.Files.CurrentFileName; }
    view3d::ViewState View3DProjection() const override { return m_form.View3D.view; }

  private:
    TPlenixForm &m_form;
};

std::unique_ptr<ExportSource> ExportSourceOf(TPlenixForm &form)
{
    return std::make_unique<FormExportSource>(form);
}

} // namespace ui
