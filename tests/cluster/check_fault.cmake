# SPDX-License-Identifier: GPL-3.0-or-later
# Runs plenix3d-mpi as rank 0 beside searching ranks that go wrong
# (plenix3d-mpi-faulty FAULT) and fails unless the run ends, with a failing
# exit status and a message that matches.
#   -DMPIRUN=<mpirun;flags...> -DMPI=<plenix3d-mpi> -DFAULTY=<plenix3d-mpi-faulty>
#   -DFAULT=<what goes wrong> -DFAULTY_RANKS=<n> -DARGS=<options;...> -DTASK=<file.f3d>
#   -DEXPECT_REGEX=<regex on standard error>
execute_process(COMMAND ${MPIRUN} -np 1 ${MPI} ${ARGS} ${TASK}
                                : -np ${FAULTY_RANKS} ${FAULTY} ${FAULT} ${ARGS} ${TASK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("exit status ${code}\n${out}${err}")
if(code EQUAL 0)
    message(FATAL_ERROR "the run succeeded")
endif()
if(NOT err MATCHES "${EXPECT_REGEX}")
    message(FATAL_ERROR "standard error does not match: ${EXPECT_REGEX}")
endif()
if(out MATCHES "solutions, ")
    message(FATAL_ERROR "a result was reported")
endif()
