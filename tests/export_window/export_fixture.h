// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the 3-D window of a program started in a fresh folder,
// with the export commands connected to them and to scripted file dialogs,
// and a small task whose one solution is browsed.
#pragma once

#include "form_fixture.h"
#include "solve_fixture.h"
#include "ui/dialogs/scripted_choice_dialogs.h"
#include "ui/export/export_commands.h"
#include "ui/main/export_source.h"
#include "ui/view3d/d3_form.h"

#include <QTest>

#include <memory>

namespace testing_support {

class ExportRun
{
  public:
    ExportRun() { m_run.companions.choices = &choices; }
    ~ExportRun()
    {
        commands.reset();
        source.reset();
        form().SetCompanions({});
        view.reset();
        m_run.Stop();
    }
    ExportRun(const ExportRun &) = delete;
    ExportRun &operator=(const ExportRun &) = delete;

    // Starts both windows (the 3-D window shown, 300 x 240 pixels of picture)
    // and the commands.
    ui::TPlenixForm &Start()
    {
        ui::TPlenixForm &f = m_run.Start({"-"});
        view = std::make_unique<view3d::TD3Form>(view3d::D3Links{&f.Controller().Task,
                                                                 &f.Controller().Edit,
                                                                 &f.View3D,
                                                                 &f.Controller().SolutionMode,
                                                                 &f.Updating,
                                                                 nullptr,
                                                                 {}});
        view->resize(view3d::TD3Form::kLeftWidth + 300, view3d::TD3Form::kStripHeight + 240);
        ui::CompanionWindows companions;
        companions.choices = &choices;
        companions.show3D = [this](bool shown) { view->setVisible(shown); };
        companions.redraw3D = [this] { view->Redraw3D(); };
        f.SetCompanions(companions);
        Click(Widget<SpeedButton>(f, "Is3DBt"));
        source = f.MakeExportSource();
        commands = std::make_unique<ui::TExportCommands>(*source, *view, choices);
        return f;
    }

    // A 3 x 2 field filled by a square tetromino and a domino: one solution,
    // browsed. The task's file is `name` in TaskFolder().
    ui::TPlenixForm &StartBrowsing(const std::string &name = "task.f3d")
    {
        ui::TPlenixForm &f = Start();
        LoadTask(f, {"###", "###"}, {CellsFromRows({"##", "##"}), CellsFromRows({"#", "#"})});
        f.Controller().Files.CurrentFileName = File("tasks/" + name);
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QTEST_ASSERT(testing_support::WaitForSolveEnd(f));
        QTEST_ASSERT(f.Controller().SolutionMode && f.Controller().SolutionCount() == 1);
        return f;
    }

    // The export of all solutions has ended and its end was handled.
    bool WaitForExport()
    {
        return SpinUntil([this] { return !commands->Exporting(); });
    }

    std::string File(const std::string &name) const { return m_run.File(name); }
    // The task's folder: not the program's folder, which holds the settings.
    std::string TaskFolder() const { return File("tasks"); }
    const TempDir &Folder() const { return m_run.Folder(); }
    ui::TPlenixForm &form() { return m_run.form(); }
    RecordingMessages &Messages() { return m_run.Messages(); }

    dialogs::ScriptedChoiceDialogs choices;
    std::unique_ptr<view3d::TD3Form> view;
    std::unique_ptr<ui::ExportSource> source; // the main window's
    std::unique_ptr<ui::TExportCommands> commands;

  private:
    FormRun m_run;
};

// Holds the export's thread before solution `at` is written, until Release;
// the window's thread meanwhile runs freely.
class ExportHold
{
  public:
    ExportHold(ui::TExportCommands &commands, int at)
        : m_commands(commands)
    {
        commands.exportStep = [this, at](int written) {
            if (written == at)
                m_gate.Hold();
        };
    }
    ~ExportHold()
    {
        Release();
        SpinUntil([this] { return !m_commands.Exporting(); });
        m_commands.exportStep = nullptr;
    }
    ExportHold(const ExportHold &) = delete;
    ExportHold &operator=(const ExportHold &) = delete;

    // The export's thread waits; false when the export ended first.
    bool WaitUntilHeld()
    {
        return SpinUntil([this] { return Held() || !m_commands.Exporting(); }) && Held();
    }
    bool Held() const { return m_gate.Held(); }
    void Release() { m_gate.Release(); }

  private:
    ui::TExportCommands &m_commands;
    ThreadGate m_gate;
};

} // namespace testing_support
