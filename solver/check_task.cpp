// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_task.h"

#include "model/task.h"

#include <cstdio>
#include <cstdlib>

namespace solver {
namespace {

std::string WithNumber(const char *format, int value)
{
    // snprintf cuts a longer message to 159 bytes.
    char buf[160];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

} // namespace

// Counts the cells whose x + y + z is odd; for example, 5 cells with 3 odd give |6 − 5| = 1.
int ChessImbalance(const model::TTask &task, int record)
{
    const model::TFigure &r = task.records[static_cast<std::size_t>(record)];
    int odd = 0;
    for (const model::CellCode code : r)
        odd += (model::CellX(code) + model::CellY(code) + model::CellZ(code)) & 1;
    return std::abs(2 * odd - r.cellCount);
}

bool ChessboardAllows(const std::vector<int> &imbalances)
{
    long long sum = 0;     // S
    int nonZero = 0;       // N
    int histogram[6] = {}; // H[1..5]
    // Starts at 1, so when every imbalance is 0 no record matches it and test A cannot fire.
    int largest = 1;       // M
    for (const int v : imbalances) {
        if (v == 0)
            continue;
        sum += v;
        ++nonZero;
        if (v <= 5)
            ++histogram[v];
        if (v > largest)
            largest = v;
    }
    // Counted over all values; for example, {3,1,1} gives M 3, K 1 and S 5, and (1 + 1) × 3 = 6 >
    // 5 rules the filling out.
    int atLargest = 0; // K
    for (const int v : imbalances)
        atLargest += v == largest;

    // A: an odd number of records carry the largest imbalance, and the others
    // together cannot balance them.
    if (atLargest % 2 == 1 && static_cast<long long>(atLargest + 1) * largest > sum)
        return false;
    // B: two or more records of one small imbalance against a single other one.
    for (int v = 3; v <= 5; ++v) {
        // Only the first v from 3 to 5 with two or more records decides; for example, {3,3,2} has
        // exactly one other non-zero value, so it fails.
        if (histogram[v] >= 2)
            return nonZero - histogram[v] != 1;
    }
    return true;
}

bool CheckTask(const model::TTask &task, std::string *message)
{
    auto fail = [&](std::string m) {
        if (message)
            *message = std::move(m);
        return false;
    };
    if (message)
        message->clear();

    const model::TFigure &field = task.records[0];
    const bool flat = field.sizeZ == 1;

    // count includes the field as record 0, so 1 or less means there are no figures.
    if (task.count <= 1)
        return fail(kNoFigures);

    int figureCells = 0;
    for (int b = 1; b < task.count; ++b)
        figureCells += task.records[static_cast<std::size_t>(b)].cellCount;
    const int difference = field.cellCount - figureCells;
    if (difference != 0)
        return fail(WithNumber(kCellDifference, difference));

    for (int b = 0; b < task.count; ++b) {
        if (task.records[static_cast<std::size_t>(b)].cellCount == 0)
            return fail(b == 0 ? std::string(kEmptyField) : WithNumber(kEmptyFigure, b));
    }

    if (flat) {
        for (int b = 1; b < task.count; ++b) {
            if (task.records[static_cast<std::size_t>(b)].sizeZ > 1)
                return fail(WithNumber(kNotFlat, b));
        }
    }

    // The field's imbalance is in the list too, at index 0, next to the figures'.
    std::vector<int> imbalances;
    imbalances.reserve(static_cast<std::size_t>(task.count));
    for (int b = 0; b < task.count; ++b)
        imbalances.push_back(ChessImbalance(task, b));
    if (!ChessboardAllows(imbalances))
        return fail(kChessboard);
    return true;
}

} // namespace solver
