// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the program, wired to each other: the main window first (it
// reads the settings and the start-up task), then the 3-D window, the box
// dimensions dialog and the help window. They are destroyed in the reverse
// order, so that every window writes its keys before the main window closes
// the settings file. The program runs them between Show and the end of the
// application's event loop.
#pragma once

#include "ui/main/start_options.h"

#include <memory>

namespace dialogs {
class Messages;
class QtChoiceDialogs;
class THelpForm;
class TParallepForm;
} // namespace dialogs
namespace view3d {
class TD3Form;
}

namespace ui {

class TPlenixForm;

class ProgramWindows
{
  public:
    // Messages and questions of the windows go to `messages`, which outlives them.
    ProgramWindows(const StartOptions &options, dialogs::Messages &messages);
    // Shutdown: the help window, the box dialog (its keys), the 3-D window (its
    // placement), then the main window (its placement, keys and the autosave).
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Shows the main window; it shows the 3-D window when that was open last time.
    void Show();

    TPlenixForm &Main() { return *m_form; }
    view3d::TD3Form &View3D() { return *m_view3D; }
    dialogs::TParallepForm &BoxDialog() { return *m_parallep; }
    dialogs::THelpForm &Help() { return *m_help; }
    dialogs::QtChoiceDialogs &Choices() { return *m_choices; }

  private:
    std::unique_ptr<TPlenixForm> m_form;
    std::unique_ptr<view3d::TD3Form> m_view3D;
    std::unique_ptr<dialogs::TParallepForm> m_parallep;
    std::unique_ptr<dialogs::THelpForm> m_help;
    std::unique_ptr<dialogs::QtChoiceDialogs> m_choices;
};

} // namespace ui
