// SPDX-License-Identifier: GPL-3.0-or-later
// The Russian texts of a solution sheet: the title with the task's name, its
// field and figures, the number of solutions and whether the list is complete,
// the number of each drawing as the browser shows it, and the page numbers.
#pragma once

#include "export/solution_list.h"

#include <string>

namespace exports {

// "pentominoes_10x6"; "Без имени" for an empty name. A name that is not valid
// UTF-8, or holds characters XML forbids, shows U+FFFD in their place.
std::string TitleLine(const SolutionList &list);
// "Поле 10 × 6, клеток: 60, фигурок: 12. Решений: 2339 — найдены все."
std::string InfoLine(const SolutionList &list);
// What the list is, from how the solve ended.
std::string CompletenessText(solver::SolveEnd end);
// "12 из 2339", as the browser's counter.
std::string LabelText(int number, int count);
// "Страница 2 из 12"
std::string PageText(int page, int pages);

} // namespace exports
