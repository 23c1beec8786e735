// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

namespace settings {

// Handing the variable to ReadBool as its own fallback is how a missing key leaves it untouched,
// so callers must set the default before reading.
void ReadOptBool(const IniFile &ini, std::string_view key, bool &value)
{
    value = ini.ReadBool(kOptSection, key, value);
}

void WriteOptBool(IniFile &ini, std::string_view key, bool value)
{
    ini.WriteBool(kOptSection, key, value);
}

void Read3DBool(const IniFile &ini, std::string_view key, bool &value)
{
    value = ini.ReadBool(k3DSection, key, value);
}

void Write3DBool(IniFile &ini, std::string_view key, bool value)
{
    ini.WriteBool(k3DSection, key, value);
}

// Same pattern for integers: the variable's present content is the fallback that ReadInteger
// returns when it finds nothing usable.
void Read3DInt(const IniFile &ini, std::string_view key, int &value)
{
    value = ini.ReadInteger(k3DSection, key, value);
}

void Write3DInt(IniFile &ini, std::string_view key, int value)
{
    ini.WriteInteger(k3DSection, key, value);
}

} // namespace settings
