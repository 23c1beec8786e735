#include "model/colors.h"

#include "model/task.h"

namespace model {

int PaletteSlot(std::uint32_t color)
{
    for (int slot = 0; slot < kPaletteSize; ++slot) {
        if (Palette[slot] == color)
            return slot;
    }
    return -1;
}

void CountColors(const TTask &task)
{
    ColorCounts.fill(0);
    SelColorSlot = -1;
    DialogColor = 0xFFFF00;
    bool metSelected = false;
    for (int i = 0; i < task.count; ++i) {
        const TFigure &r = task.records[i];
        if (r.selected && !metSelected) {
            DialogColor = r.color;
            metSelected = true;
        }
        const int slot = PaletteSlot(r.color);
        if (slot >= 0) {
            ++ColorCounts[slot];
            if (r.selected && SelColorSlot < 0)
                SelColorSlot = slot;
        }
    }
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
    for (int k = 1; k < task.count; ++k)
        task.records[k].color = StandardColor(k);
}

} // namespace model
