// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keys of the settings file: its display switches in
// section "Opt" and the 3-D view's switches and projection in section "3D".
#pragma once

#include "support/recent_files.h"
#include "ui/view3d/view_settings.h"

#include <string>

namespace settings {
class IniFile;
}

namespace ui {

// The 3-D view's switches and projection, which the main window keeps from one
// run to the next for the 3-D window.
using View3DSettings = view3d::View3DSettings;

struct MainSettings
{
    bool PrevLayer = true;
    bool NextLayer = true;
    bool OnlySel = false;
    bool Is3D = false;
    View3DSettings view;
    int Threads = 0;     // threads of the solver, 0: every core (read only; set by hand)
    bool MenuBar = true; // the menu bar above the designed window; 0 for the window alone
};

// Reads every key; a missing key or a value that does not parse keeps the
// value the structure holds.
void ReadMainSettings(const settings::IniFile &ini, MainSettings &s);
void WriteMainSettings(settings::IniFile &ini, const MainSettings &s);

// "Opt"/"TaskFile": the task file last opened or saved.
std::string ReadTaskFileName(const settings::IniFile &ini, const std::string &defaultName);
void WriteTaskFileName(settings::IniFile &ini, const std::string &name);

// Section "Recent", keys "File1" (newest) to "File10": the recent task files.
support::RecentFiles ReadRecentFiles(const settings::IniFile &ini);
void WriteRecentFiles(settings::IniFile &ini, const support::RecentFiles &files);

// "Opt"/"Zoom": the percentage the editor and the figure list are shown at; a
// missing key gives 100, any other value the nearest step of kZoomSteps.
int ReadZoomSetting(const settings::IniFile &ini);
void WriteZoomSetting(settings::IniFile &ini, int percent);

} // namespace ui
