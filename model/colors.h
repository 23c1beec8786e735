// SPDX-License-Identifier: GPL-3.0-or-later
// The standard colours, the per-colour counts of the colour strip and the
// operations that colour or select records by colour. Colours are 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>

namespace model {

class TTask;

inline constexpr std::uint32_t FieldColor = 0xE6E6E6;
inline constexpr int kPaletteSize = 28;

inline constexpr std::array<std::uint32_t, kPaletteSize> Palette = {
    0xFFFF80, 0x80FF80, 0xFF80FF, 0x80FFFF, 0x0000FF, 0xFF8080, 0xBFBFBF,
    0xD5D5FF, 0xFF80BF, 0x00AA55, 0x00D5D5, 0xD5AAFF, 0xD5D500, 0x0000D5,
    0xFFAAAA, 0xAAFFD5, 0xBF80FF, 0xAAAAFF, 0xFFBF80, 0xD4D4D4, 0x00D56A,
    0x80BFFF, 0xD500D5, 0x00AAAA, 0xFFD5AA, 0xFFAAFF, 0x949494, 0xFFAAD5,
};

// Colour of figure k (k >= 1) under the standard colouring.
constexpr std::uint32_t StandardColor(int k)
{
    return Palette[static_cast<std::size_t>((k - 1) % kPaletteSize)];
}

// Palette slot of a colour, or -1 when it is not a palette colour.
int PaletteSlot(std::uint32_t color);

// What the colour strip shows of the task's colours.
struct ColorCensus
{
    std::array<int, kPaletteSize> ColorCounts{}; // records per palette colour
    std::uint32_t DialogColor = 0xFFFF00;        // colour of the first selected record
    int SelColorSlot = -1; // palette slot of the first selected palette-coloured record
};

ColorCensus CountColors(const TTask &task);
void SetSelectedColor(TTask &task, std::uint32_t color);
void SelectByColor(TTask &task, std::uint32_t color);
// Figure k gets StandardColor(k); the field keeps its colour.
void AssignStandardColors(TTask &task);

} // namespace model
