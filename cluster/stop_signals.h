// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM in the processes of plenix3d-mpi. A batch system sends
// them at the end of the time it gave, and mpirun passes them on to every
// process. They are blocked from the start, before MPI or the solver start
// threads, so that each process takes them where it can act on them: rank 0
// writes its checkpoint first; then the signal ends the process as it would
// have.
#pragma once

namespace cli {

// Blocks the stop signals in the calling thread and every thread it starts later.
void BlockStopSignals();
// The stop signal waiting, or 0.
int PendingStop();
// Ends the process by the signal.
[[noreturn]] void EndBySignal(int signal);

} // namespace cli
