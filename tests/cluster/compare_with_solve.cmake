# SPDX-License-Identifier: GPL-3.0-or-later
# Runs plenix3d-solve on one thread and plenix3d-mpi under mpirun with the same
# options on the same task and fails unless both print the same standard output
# byte for byte (the time on the last line aside), exit with the same status
# and, with --stats, report the same counters.
#   -DSOLVE=<plenix3d-solve> -DMPIRUN=<mpirun;flags...> -DMPI=<plenix3d-mpi>
#   -DNP=<ranks> -DARGS=<options;...> -DTASK=<file.f3d>
# A run that goes on from a checkpoint: first the run that writes it,
#   -DFIRST=<command;...> -DCHECKPOINT=<file> [-DFIRST_FAILS=ON]
# then plenix3d-mpi --resume CHECKPOINT and plenix3d-solve --resume CHECKPOINT
# (the same output), and a resume with another --limit is refused. A first
# run that succeeds prints the same too.
if(FIRST)
    file(REMOVE ${CHECKPOINT})
    execute_process(COMMAND ${FIRST} RESULT_VARIABLE code OUTPUT_VARIABLE firstOut ERROR_VARIABLE err)
    if(FIRST_FAILS AND code EQUAL 0 OR NOT FIRST_FAILS AND NOT code EQUAL 0)
        message(FATAL_ERROR "the first run: exit status ${code}\n${firstOut}${err}")
    endif()
    if(NOT EXISTS ${CHECKPOINT})
        message(FATAL_ERROR "the first run left no checkpoint ${CHECKPOINT}\n${firstOut}${err}")
    endif()
    execute_process(COMMAND ${MPIRUN} -np 1 ${MPI} --resume ${CHECKPOINT} --limit 7 ${TASK}
                    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT code EQUAL 2 OR NOT err MATCHES "--resume .* was written for --")
        message(FATAL_ERROR "a resume with other options: exit status ${code}\n${err}")
    endif()
    set(MPI_ARGS --resume ${CHECKPOINT})
    execute_process(COMMAND ${SOLVE} --resume ${CHECKPOINT} ${ARGS} ${TASK}
                    RESULT_VARIABLE resumeCode OUTPUT_VARIABLE resumeOut ERROR_VARIABLE resumeErr)
endif()
execute_process(COMMAND ${SOLVE} --threads 1 ${ARGS} ${TASK}
                RESULT_VARIABLE solveCode OUTPUT_VARIABLE solveOut ERROR_VARIABLE solveErr)
execute_process(COMMAND ${MPIRUN} -np ${NP} ${MPI} ${MPI_ARGS} ${ARGS} ${TASK}
                RESULT_VARIABLE mpiCode OUTPUT_VARIABLE mpiOut ERROR_VARIABLE mpiErr)

set(time "[0-9]+\\.[0-9][0-9][0-9] s\n$")
if(solveOut MATCHES "[0-9]+ solutions, [0-9]+ dead ends, ${time}")
    if(NOT mpiOut MATCHES "[0-9]+ solutions, [0-9]+ dead ends, ${time}")
        message(FATAL_ERROR "no last line \"N solutions, D dead ends, T s\":\n${mpiOut}\n${mpiErr}")
    endif()
    string(REGEX REPLACE "${time}" "T s\n" solveOut "${solveOut}")
    string(REGEX REPLACE "${time}" "T s\n" mpiOut "${mpiOut}")
else()
    # Refused by the check before any search: the same message.
    string(FIND "${mpiErr}" "${solveErr}" at)
    if(solveErr STREQUAL "" OR at EQUAL -1)
        message(FATAL_ERROR "not the message of plenix3d-solve:\n${solveErr}\nbut:\n${mpiErr}")
    endif()
endif()
foreach(out firstOut resumeOut)
    string(REGEX REPLACE "${time}" "T s\n" ${out} "${${out}}")
endforeach()
if(FIRST AND NOT FIRST_FAILS AND NOT firstOut STREQUAL solveOut)
    message(FATAL_ERROR "the first run printed another output:\n${firstOut}")
endif()
if(FIRST AND (NOT resumeOut STREQUAL solveOut OR NOT resumeCode EQUAL solveCode))
    message(FATAL_ERROR "plenix3d-solve --resume: exit status ${resumeCode}\n${resumeOut}${resumeErr}")
endif()
if(NOT mpiOut STREQUAL solveOut)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/solve.out "${solveOut}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/mpi.out "${mpiOut}")
    string(REGEX MATCH "[^\n]*\nT s\n$" solveLast "${solveOut}")
    string(REGEX MATCH "[^\n]*\nT s\n$" mpiLast "${mpiOut}")
    message(FATAL_ERROR "the outputs differ (solve.out, mpi.out in ${CMAKE_CURRENT_BINARY_DIR}):\n"
                        "plenix3d-solve: ${solveLast}plenix3d-mpi:   ${mpiLast}${mpiErr}")
endif()
if(NOT mpiCode EQUAL solveCode)
    message(FATAL_ERROR "exit status ${mpiCode}, plenix3d-solve's ${solveCode}\n${mpiErr}")
endif()
set(stats "[0-9]+ nodes, [0-9]+ type dead ends, [0-9]+ cell dead ends")
string(REGEX MATCH "${stats}" solveStats "${solveErr}")
string(REGEX MATCH "${stats}" mpiStats "${mpiErr}")
if(NOT mpiStats STREQUAL solveStats)
    message(FATAL_ERROR "--stats: \"${mpiStats}\", plenix3d-solve's \"${solveStats}\"")
endif()
string(REGEX MATCH "[^\n]*\n?T s\n$" last "${mpiOut}")
message("${NP} ranks: ${last}${mpiStats}")
