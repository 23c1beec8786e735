// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_settings.h"

#include "support/settings/ini_file.h"
#include "support/settings/settings.h"
#include "ui/main/picture_zoom.h"

namespace ui {

void ReadMainSettings(const settings::IniFile &ini, MainSettings &s)
{
    // A missing or unparsable key keeps the value already in `s`, so the defaults in MainSettings
    // stand for a new file.
    settings::ReadOptBool(ini, "PrevLayer", s.PrevLayer);
    settings::ReadOptBool(ini, "NextLayer", s.NextLayer);
    settings::ReadOptBool(ini, "OnlySel", s.OnlySel);
    settings::ReadOptBool(ini, "Is3D", s.Is3D);
    settings::ReadOptBool(ini, "MenuBar", s.MenuBar);
    // These keys go to section "3D", unlike the "Opt" keys above.
    View3DSettings &v = s.view;
    settings::Read3DBool(ini, "IsColor", v.IsColor);
    settings::Read3DBool(ini, "IsTransp", v.IsTransp);
    settings::Read3DBool(ini, "IsGrid", v.IsGrid);
    settings::Read3DBool(ini, "IsField", v.IsField);
    settings::Read3DBool(ini, "Isometric", v.view.Isometric);
    settings::Read3DInt(ini, "Orientation", v.view.Orientation);
    settings::Read3DInt(ini, "CellWidth", v.view.CellWidth);
    settings::Read3DInt(ini, "XParam", v.view.XParam);
    settings::Read3DInt(ini, "YParam", v.view.YParam);
    settings::Read3DInt(ini, "CellWidth0", v.view.CellWidth0);
    settings::Read3DInt(ini, "XParam0", v.view.XParam0);
    settings::Read3DInt(ini, "YParam0", v.view.YParam0);
    // Threads of the solver: 0 (every core) to 1024; another value keeps the default.
    const int threads = ini.ReadInteger(settings::kOptSection, "Threads", s.Threads);
    if (threads >= 0 && threads <= 1024)
        s.Threads = threads;
}

// Threads is not written, so a value set by hand in the file survives each save. Every other key
// that ReadMainSettings reads is written back.
void WriteMainSettings(settings::IniFile &ini, const MainSettings &s)
{
    settings::WriteOptBool(ini, "PrevLayer", s.PrevLayer);
    settings::WriteOptBool(ini, "NextLayer", s.NextLayer);
    settings::WriteOptBool(ini, "OnlySel", s.OnlySel);
    settings::WriteOptBool(ini, "Is3D", s.Is3D);
    settings::WriteOptBool(ini, "MenuBar", s.MenuBar);
    const View3DSettings &v = s.view;
    settings::Write3DBool(ini, "IsColor", v.IsColor);
    settings::Write3DBool(ini, "IsTransp", v.IsTransp);
    settings::Write3DBool(ini, "IsGrid", v.IsGrid);
    settings::Write3DBool(ini, "IsField", v.IsField);
    settings::Write3DBool(ini, "Isometric", v.view.Isometric);
    settings::Write3DInt(ini, "Orientation", v.view.Orientation);
    settings::Write3DInt(ini, "CellWidth", v.view.CellWidth);
    settings::Write3DInt(ini, "XParam", v.view.XParam);
    settings::Write3DInt(ini, "YParam", v.view.YParam);
    settings::Write3DInt(ini, "CellWidth0", v.view.CellWidth0);
    settings::Write3DInt(ini, "XParam0", v.view.XParam0);
    settings::Write3DInt(ini, "YParam0", v.view.YParam0);
}

std::string ReadTaskFileName(const settings::IniFile &ini, const std::string &defaultName)
{
    // A missing key returns defaultName unchanged.
    return ini.ReadString(settings::kOptSection, "TaskFile", defaultName);
}

void WriteTaskFileName(settings::IniFile &ini, const std::string &name)
{
    ini.WriteString(settings::kOptSection, "TaskFile", name);
}

namespace {

constexpr const char *kRecentSection = "Recent";

std::string RecentKey(std::size_t i)
{
    // Slots are numbered from 1 in the file: index 0 gives "File1", the newest.
    return "File" + std::to_string(i + 1);
}

} // namespace

support::RecentFiles ReadRecentFiles(const settings::IniFile &ini)
{
    std::vector<std::string> files;
    // All kMaxCount slots are read, with an empty string for any missing key, and the whole vector
    // goes to the RecentFiles constructor.
    for (std::size_t i = 0; i < support::RecentFiles::kMaxCount; ++i)
        files.push_back(ini.ReadString(kRecentSection, RecentKey(i), {}));
    return support::RecentFiles(files);
}

void WriteRecentFiles(settings::IniFile &ini, const support::RecentFiles &files)
{
    const std::vector<std::string> &list = files.Files();
    for (std::size_t i = 0; i < support::RecentFiles::kMaxCount; ++i) {
        // A slot the list no longer fills is emptied only when the file has it.
        if (i < list.size())
            ini.WriteString(kRecentSection, RecentKey(i), list[i]);
        else if (ini.Find(kRecentSection, RecentKey(i)))
            ini.WriteString(kRecentSection, RecentKey(i), "");
    }
}

int ReadZoomSetting(const settings::IniFile &ini)
{
    // A missing key gives kZoomNormal; any stored value is snapped to the nearest step.
    return ClampZoomPercent(ini.ReadInteger(settings::kOptSection, "Zoom", kZoomNormal));
}

void WriteZoomSetting(settings::IniFile &ini, int percent)
{
    // Written as given; the snapping happens only on reading.
    ini.WriteInteger(settings::kOptSection, "Zoom", percent);
}

} // namespace ui
