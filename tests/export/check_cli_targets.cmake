# SPDX-License-Identifier: GPL-3.0-or-later
# Runs plenix3d-solve with --text and --svg on targets other than a plain new
# file and checks what arrives.
#   -DSOLVE=<plenix3d-solve> -DTASK=<file.f3d> -DOUT=<folder> -DMODE=<mode>
# MODE standard_output: --text /dev/stdout through a pipe, after ">" and after
#   ">>" receives exactly what --print prints, in order with the program's own
#   output; --svg /dev/null succeeds.
# MODE size_limit: under a file-size limit (ulimit -f) below the size of the
#   list, the write fails with status 2 and the system's reason, the old file
#   stays byte for byte and no temporary file is left.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(summary "[0-9]+ solutions, [0-9]+ dead ends, [0-9]+\\.[0-9]+ s\n$")

# Runs the solver with the arguments; sets code, out and err in the caller.
function(solve)
    execute_process(COMMAND ${SOLVE} ${ARGN} RESULT_VARIABLE c OUTPUT_VARIABLE o ERROR_VARIABLE e)
    set(code ${c} PARENT_SCOPE)
    set(out "${o}" PARENT_SCOPE)
    set(err "${e}" PARENT_SCOPE)
endfunction()

function(expect_text what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        string(LENGTH "${actual}" a)
        string(LENGTH "${expected}" b)
        message(FATAL_ERROR "${what}: not the expected text (${a} characters, ${b} expected)")
    endif()
endfunction()

# The output without the summary line, which holds the time.
function(without_summary var text)
    if(NOT text MATCHES "${summary}")
        message(FATAL_ERROR "no summary line at the end")
    endif()
    string(REGEX REPLACE "${summary}" "" text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "standard_output")
    solve(--print ${TASK})
    without_summary(solutions "${out}")
    if(NOT code EQUAL 0 OR solutions STREQUAL "")
        message(FATAL_ERROR "--print: exit status ${code}")
    endif()

    solve(--text /dev/stdout ${TASK})
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "--text /dev/stdout into a pipe: exit status ${code}: ${err}")
    endif()
    without_summary(text "${out}")
    expect_text("--text /dev/stdout into a pipe" "${text}" "${solutions}")

    solve(--print --text /dev/stdout ${TASK})
    without_summary(text "${out}")
    expect_text("--print --text /dev/stdout" "${text}" "${solutions}${solutions}")

    # After ">" the file is written from its start and the summary line follows
    # the list; after ">>" both follow what the file held.
    execute_process(COMMAND ${SOLVE} --text /dev/stdout ${TASK} RESULT_VARIABLE code
                    OUTPUT_FILE ${OUT}/replaced.txt)
    file(READ ${OUT}/replaced.txt replaced)
    without_summary(text "${replaced}")
    expect_text("--text /dev/stdout > file" "${text}" "${solutions}")
    file(WRITE ${OUT}/appended.txt "kept\n")
    execute_process(COMMAND sh -c "f=$1; shift; exec \"$@\" >> \"$f\"" sh ${OUT}/appended.txt
                            ${SOLVE} --text /dev/stdout ${TASK} RESULT_VARIABLE code)
    file(READ ${OUT}/appended.txt appended)
    without_summary(text "${appended}")
    expect_text("--text /dev/stdout >> file" "${text}" "kept\n${solutions}")

    solve(--svg /dev/null ${TASK})
    if(NOT code EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "--svg /dev/null: exit status ${code}: ${err}")
    endif()
    message("the list reached standard output, a pipe, a replaced and an appended file")
elseif(MODE STREQUAL "size_limit")
    set(list ${OUT}/list.txt)
    file(WRITE ${list} "old list\n")
    execute_process(COMMAND sh -c "ulimit -f 16 && exec \"$0\" \"$@\"" ${SOLVE} --text ${list}
                            ${TASK}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${out}${err}")
    if(NOT code EQUAL 2)
        message(FATAL_ERROR "exit status ${code}, expected 2")
    endif()
    if(NOT err MATCHES "Невозможно записать файл: [^\n]*/list.txt: [^\n]+")
        message(FATAL_ERROR "no message with the file and the reason")
    endif()
    file(READ ${list} kept)
    expect_text("the old list" "${kept}" "old list\n")
    file(GLOB left RELATIVE ${OUT} ${OUT}/* ${OUT}/.*)
    if(NOT left STREQUAL "list.txt")
        message(FATAL_ERROR "left in the folder: ${left}")
    endif()
else()
    message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
