// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the program: the file name, its sections, and the access
// functions through which the windows read and write their values. A read keeps
// the variable's current value when the key is missing or does not parse.
#pragma once

#include "ini_file.h"

#include <string_view>

namespace settings {

inline constexpr const char *kSettingsFileName = "Plenix3D.ini";

inline constexpr const char *kMainSection = "0"; // placement of the main window
inline constexpr const char *kOptSection = "Opt";
inline constexpr const char *k3DSection = "3D";
inline constexpr const char *kWinPositionKey = "WinPosition";

void ReadOptBool(const IniFile &ini, std::string_view key, bool &value);
void WriteOptBool(IniFile &ini, std::string_view key, bool value);

void Read3DBool(const IniFile &ini, std::string_view key, bool &value);
void Write3DBool(IniFile &ini, std::string_view key, bool value);

void Read3DInt(const IniFile &ini, std::string_view key, int &value);
void Write3DInt(IniFile &ini, std::string_view key, int value);

} // namespace settings
