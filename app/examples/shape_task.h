// SPDX-License-Identifier: GPL-3.0-or-later
// A task file's content made from drawn shapes: the field as record 0, the
// figures after it in order, each in the standard colour of its number.
#pragma once

#include "app/examples/shapes.h"
#include "model/task.h"

#include <memory>
#include <vector>

namespace examples {

std::unique_ptr<model::TTask> TaskOfShapes(const Shape &field, const std::vector<Shape> &figures,
                                           int rotation);

} // namespace examples
