// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/colors.h"

#include "model/task.h"

namespace model {

// Scans the palette from slot 0 and returns the first equal entry, so colours set by hand outside
// the palette give -1.
int PaletteSlot(std::uint32_t color)
{
    for (int slot = 0; slot < kPaletteSize; ++slot) {
        if (Palette[slot] == color)
            return slot;
    }
    return -1;
}

ColorCensus CountColors(const TTask &task)
{
    ColorCensus census;
    bool metSelected = false;
    for (int i = 0; i < task.count; ++i) {
        const TFigure &r = task.records[i];
        // DialogColor takes the first selected record's colour even when it is not a palette
        // colour, while SelColorSlot is set only by the first selected record whose colour is in
        // the palette, so the two may come from different records.
        if (r.selected && !metSelected) {
            census.DialogColor = r.color;
            metSelected = true;
        }
        const int slot = PaletteSlot(r.color);
        if (slot >= 0) {
            ++census.ColorCounts[slot];
            if (r.selected && census.SelColorSlot < 0)
                census.SelColorSlot = slot;
        }
    }
    return census;
}

void SetSelectedColor(TTask &task, std::uint32_t color)
{
    for (int i = 0; i < task.count; ++i) {
        if (task.records[i].selected)
            task.records[i].color = color;
    }
}

void SelectByColor(TTask &task, std::uint32_t color)
{
    for (int i = 0; i < task.count; ++i)
        task.records[i].selected = task.records[i].color == color ? 1 : 0;
}

void AssignStandardColors(TTask &task)
{
    // Starts at 1 so record 0, the field, keeps its colour; figure 29 wraps to the colour of
    // figure 1.
    for (int k = 1; k < task.count; ++k)
        task.records[k].color = StandardColor(k);
}

} // namespace model
