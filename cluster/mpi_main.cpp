// SPDX-License-Identifier: GPL-3.0-or-later
// plenix3d-mpi: the command-line solver on a cluster (run.h).
#include "run.h"

int main(int argc, char **argv)
{
    return cluster::Main(argc, argv);
}
