// SPDX-License-Identifier: GPL-3.0-or-later
// One job of a search in parts, searched in this process: the part of the
// search order that a job file names, searched like a solve of the whole
// task with the same options, and the result file of what it found.
#pragma once

#include "search_files/search_file.h"
#include "solver/solver.h"

#include <optional>
#include <stop_token>

namespace model {
class TTask;
}

namespace cluster {

// Searches the job's part with `solver` as it is set up (threads, limit,
// counting, a progress callback). Nothing when `stop` stopped the search: it
// has no result then.
std::optional<searchfiles::TSearchFile> SearchJob(solver::TSolver &solver, const model::TTask &task,
                                                  const searchfiles::TSearchFile &job,
                                                  std::stop_token stop = {});

} // namespace cluster
