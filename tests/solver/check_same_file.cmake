# SPDX-License-Identifier: GPL-3.0-or-later
# An output of plenix3d-solve that is the task file itself (by its name, through
# a symbolic link or a hard link), or both outputs naming one file, is refused
# with exit status 2 before anything is written; the task stays byte for byte.
#   -DSOLVE=<plenix3d-solve> -DTASK=<file.f3d> -DOUT=<scratch folder>
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY_FILE ${TASK} ${OUT}/task.f3d)
file(SHA256 ${OUT}/task.f3d before)
file(CREATE_LINK task.f3d ${OUT}/link.svg SYMBOLIC)
file(CREATE_LINK ${OUT}/task.f3d ${OUT}/hard.txt)

foreach(case "--svg;${OUT}/task.f3d;the same file as the task file"
             "--text;${OUT}/link.svg;the same file as the task file"
             "--svg;${OUT}/hard.txt;the same file as the task file"
             "--text;${OUT}/../${OUT_NAME}/task.f3d;the same file as the task file"
             "--svg;${OUT}/both.out;--text;${OUT}/both.out;--svg and --text name the same file")
    list(POP_BACK case expected)
    execute_process(COMMAND ${SOLVE} ${case} ${OUT}/task.f3d
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 2)
        message(FATAL_ERROR "${case}: exit status ${code}, expected 2\n${out}${err}")
    endif()
    if(NOT err MATCHES "plenix3d-solve: .*${expected}")
        message(FATAL_ERROR "${case}: the message does not say: ${expected}\n${err}")
    endif()
    if(NOT out STREQUAL "")
        message(FATAL_ERROR "${case}: solved anyway\n${out}")
    endif()
    file(SHA256 ${OUT}/task.f3d after)
    if(NOT after STREQUAL before)
        message(FATAL_ERROR "${case}: the task file was written")
    endif()
endforeach()
if(EXISTS ${OUT}/both.out)
    message(FATAL_ERROR "an output was written")
endif()
file(REMOVE_RECURSE ${OUT})
