// SPDX-License-Identifier: GPL-3.0-or-later
// The feasibility check that runs after every change of the task: the first
// reason found why the field cannot be filled, as the message the window shows.
#pragma once

#include <string>
#include <vector>

namespace model {
class TTask;
}

namespace solver {

inline constexpr const char *kNoFigures = "Нулевое количество фигурок";
inline constexpr const char *kCellDifference = "Клеток поля - клеток фигурок = %d";
inline constexpr const char *kEmptyField = "Поле не содержит клеток";
inline constexpr const char *kEmptyFigure = "Фигурка №%d не содержит клеток";
inline constexpr const char *kNotFlat = "Фигурка №%d не плоская, хотя поле плоское";
inline constexpr const char *kChessboard =
    "Анализ шахматной раскраски говорит о невозможности заполнения";

// Runs the checks in order and stops at the first that fails: figures present,
// equal cell totals, no empty record, flat figures on a flat field, the
// chessboard colouring. On failure writes the message and returns false; on
// success the message is empty.
bool CheckTask(const model::TTask &task, std::string *message);

// |cells of one parity - cells of the other| of a record's cells.
int ChessImbalance(const model::TTask &task, int record);

// The two chessboard tests over the records' imbalances (zeros allowed): true
// when they do not rule a filling out.
bool ChessboardAllows(const std::vector<int> &imbalances);

} // namespace solver
