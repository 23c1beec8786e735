// SPDX-License-Identifier: GPL-3.0-or-later
// The other windows as the main window uses them: the box dimensions dialog,
// the help window, the 3-D window and the file and colour dialogs. The program
// connects the real windows; a hook left empty does nothing (the box dialog then
// counts as cancelled), which is also how tests answer them.
#pragma once

#include "ui/dialogs/help_form.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace dialogs {
class ChoiceDialogs;
}

namespace ui {

struct CompanionWindows
{
    // Shows the box dimensions dialog modally: length, width and height when
    // confirmed, none when cancelled.
    std::function<std::optional<std::array<int, 3>>()> askBoxDimensions;
    std::function<void(dialogs::HelpKind)> showHelp;
    std::function<void()> hideHelp;
    // Shows or hides the 3-D window.
    std::function<void(bool shown)> show3D;
    std::function<void()> redraw3D;
    // Scales the 3-D picture to the 3-D window ("По размеру окна").
    std::function<void()> fit3D;
    // True when the 3-D window is the active window (F1 then shows its help).
    std::function<bool()> is3DActive;
    // File and colour dialogs of the task file commands and the colour strip.
    dialogs::ChoiceDialogs *choices = nullptr;
    // The sample chooser: the chosen sample's file, or none. Unlike the hooks
    // above, an empty one means the program's own chooser on the samples folder.
    std::function<std::optional<std::string>()> chooseSample;
};

} // namespace ui
