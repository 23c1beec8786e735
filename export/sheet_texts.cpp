// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sheet_texts.h"

#include "export/solution_shapes.h"
#include "model/task.h"
#include "support/utf8_text.h"

namespace exports {

std::string TitleLine(const SolutionList &list)
{
    // An empty name gives a fixed placeholder title; any other name goes through
    // support::ToXmlCharacters first.
    return list.name.empty() ? std::string("Без имени") : support::ToXmlCharacters(list.name);
}

std::string CompletenessText(solver::SolveEnd end)
{
    // Each solve end has its own phrase; BadTask, and any value outside the listed cases, reaches
    // the phrase for a task that was not solved.
    switch (end) {
    case solver::SolveEnd::Finished:
        return "найдены все";
    case solver::SolveEnd::LimitReached:
        return "достигнут предел числа решений, список неполный";
    case solver::SolveEnd::Stopped:
        return "решение остановлено, список неполный";
    case solver::SolveEnd::OutOfMemory:
        return "не хватило памяти, список неполный";
    case solver::SolveEnd::BadTask:
        break;
    }
    return "задача не решалась";
}

std::string InfoLine(const SolutionList &list)
{
    const model::TTask &task = *list.task;
    const FieldBox box = MeasureField(task);
    std::string field = std::to_string(box.size[0]) + " × " + std::to_string(box.size[1]);
    // The third size is shown only for more than one layer, so a flat field reads 5 × 4 rather
    // than 5 × 4 × 1.
    if (box.size[2] > 1)
        field += " × " + std::to_string(box.size[2]);
    std::string line = "Поле " + field + ", клеток: " + std::to_string(task.field().cellCount) +
                       ", фигурок: " + std::to_string(task.count - 1) + ". ";
    // With no solutions, a finished search only says there are none; any other end adds why the
    // list may be incomplete.
    if (list.count == 0 && list.end == solver::SolveEnd::Finished)
        return line + "Решений нет.";
    if (list.count == 0)
        return line + "Решений нет: " + CompletenessText(list.end) + ".";
    return line + "Решений: " + std::to_string(list.count) + " — " + CompletenessText(list.end) +
           ".";
}

std::string LabelText(int number, int count)
{
    // For example, LabelText(3, 12) gives "3 из 12"; the layout sizes labels as two numbers of the
    // count's digits plus 4 characters.
    return std::to_string(number) + " из " + std::to_string(count);
}

std::string PageText(int page, int pages)
{
    return "Страница " + std::to_string(page) + " из " + std::to_string(pages);
}

} // namespace exports
