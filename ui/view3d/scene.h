// SPDX-License-Identifier: GPL-3.0-or-later
// What one picture of the 3-D view is drawn from: the task, the edit grid the
// main window painted, the main window's display modes and the 3-D settings,
// and the two per-picture tables that tell which cells are drawn in what colour.
#pragma once

#include "model/task.h"
#include "ui/view3d/view_settings.h"

#include <array>
#include <cstdint>

namespace view3d {

struct Scene
{
    const model::TTask *task = nullptr;
    const std::uint8_t *grid = nullptr; // EditGrid: 0 empty, else index + 1 of the owner
    bool onField = false;               // figures on the field (OnField)
    bool solutionMode = false;          // solutions are browsed
    bool showOnlySelected = false;      // ShowOnlySelected
    View3DSettings settings;
};

// Indexed by figure number (index + 1): 0 not drawn as a solid cube, else the
// colour slot. Entry 0 is always 0.
using ShowTable = std::array<std::uint8_t, 256>;
// Indexed by colour slot: 0x00BBGGRR.
using ColorTable = std::array<std::uint32_t, 256>;

// The record whose box lays out the picture: the field when figures are on the
// field or solutions are browsed, else the single selected record; none when
// no record (or several) is selected.
const model::TFigure *LayoutRecord(const Scene &scene);

// How the picture is composed for the scene's situation.
struct ScenePlan
{
    // The field is drawn first as one flat body behind the shown figures.
    bool background = false;
    ShowTable backgroundShow{}; // every figure number in slot 1
    ColorTable backgroundColors{};
    // The solid cubes: which figure numbers, in which colours.
    ShowTable show{};
    ColorTable colors{};
};

// Chooses between the five situations: one record alone; every figure on the
// field; field and figures as one body; the selected figures over the field as
// background; the selected figures alone.
ScenePlan PlanScene(const Scene &scene);

} // namespace view3d
