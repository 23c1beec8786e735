// SPDX-License-Identifier: GPL-3.0-or-later
// plenix3d-mpi whose searching ranks go wrong, for the tests of how a run ends
// then. The first argument says how, the rest are plenix3d-mpi's:
//   damage  a byte in the middle of each result is changed
//   job     each result claims the next job
//   die     the rank is killed when its first result is ready
#include "cluster/run.h"
#include "search_files/search_file.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: plenix3d-mpi-faulty damage|job|die [plenix3d-mpi arguments]\n", stderr);
        return 2;
    }
    const std::string_view fault = argv[1];
    cluster::TFaults faults;
    faults.beforeSend = [fault](std::string &bytes) {
        if (fault == "damage") {
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
        } else if (fault == "job") {
            searchfiles::TSearchFile result;
            if (searchfiles::Decode(bytes, result) == searchfiles::ReadError::None) {
                ++result.job;
                bytes = searchfiles::Encode(result);
            }
        } else if (fault == "die") {
            std::raise(SIGKILL);
        }
    };
    std::vector<char *> args(argv, argv + argc + 1); // with the closing null pointer
    args.erase(args.begin() + 1);
    return cluster::Main(argc - 1, args.data(), faults);
}
