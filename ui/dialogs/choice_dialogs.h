// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs and the colour dialog behind one small interface, so that the
// main window can be driven by tests that answer the dialogs with scripted choices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

// A file dialog as the task file commands open it.
struct FileDialogRequest
{
    std::string title;     // "Открыть задачу", "Сохранить задачу"
    std::string directory; // folder to start in; empty: the dialog's choice
    std::string fileName;  // proposed name, without folder
    std::string filter = "*.f3d";      // file name pattern offered
    std::string defaultSuffix = "f3d"; // added when the user types a name without one
};

// Colours are 0x00BBGGRR values.
struct ColorDialogRequest
{
    std::uint32_t initial = 0;
    std::vector<std::uint32_t> customColors; // first custom colours of the dialog
};

class ChoiceDialogs
{
  public:
    virtual ~ChoiceDialogs() = default;
    // The chosen existing file, or none when cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const FileDialogRequest &request) = 0;
    // The chosen file name (it may exist: the caller asks before overwriting), or none.
    virtual std::optional<std::string> ChooseSaveFile(const FileDialogRequest &request) = 0;
    // The chosen colour, or none when cancelled.
    virtual std::optional<std::uint32_t> ChooseColor(const ColorDialogRequest &request) = 0;
};

} // namespace dialogs
