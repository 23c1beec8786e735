// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view3d/scene.h"

#include "model/colors.h"

namespace view3d {

const model::TFigure *LayoutRecord(const Scene &scene)
{
    if (scene.onField || scene.solutionMode)
        return &scene.task->field();
    return scene.task->single;
}

ScenePlan PlanScene(const Scene &scene)
{
    const model::TTask &task = *scene.task;
    const View3DSettings &s = scene.settings;
    const int count = task.count;

    // Solution browsing is laid out on the field just as figures on the field are, so both flags
    // fall into the same branches below.
    const bool onField = scene.onField || scene.solutionMode;
    const bool all = onField && !scene.showOnlySelected;
    const bool fieldAlone = task.single == &task.field();

    ScenePlan plan;
    plan.background = s.IsField && onField && !fieldAlone && !all;
    // Record 0 is included only when the field alone is selected with no background and no full
    // view, e.g. the field selected while figures are off the field.
    const int first = (plan.background || !fieldAlone || all) ? 1 : 0;

    if (plan.background) {
        plan.backgroundColors[1] = s.IsColor ? model::FieldColor : 0xFFFFFF;
        // Every figure number maps to colour slot 1, so the background field paints as one body in
        // one colour.
        for (int n = 1; n <= count; ++n)
            plan.backgroundShow[n] = 1;
    }
    if (first == 0 && onField) {
        // Only the field is selected: field and figures as one body.
        plan.colors[1] = s.IsColor ? task.field().color : model::FieldColor;
        // Each figure maps to slot 1, so the figures take the field's colour and merge with the
        // field into one body.
        for (int n = 1; n <= count; ++n)
            plan.show[n] = 1;
        return plan;
    }
    for (int i = first; i < count; ++i) {
        const model::TFigure &r = task.records[i];
        if (!all && !r.selected)
            continue;
        // Each shown figure keeps its own slot, equal to its number: record 2 goes to show[3] = 3,
        // with its colour in colors[3].
        plan.show[i + 1] = static_cast<std::uint8_t>(i + 1);
        plan.colors[i + 1] = s.IsColor ? r.color : model::FieldColor;
    }
    return plan;
}

} // namespace view3d
