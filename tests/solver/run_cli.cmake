# SPDX-License-Identifier: GPL-3.0-or-later
# Runs plenix3d-solve (or another command) and checks its exit status and output.
#   -DCOMMAND=<;-list> -DEXPECT_CODE=<n> -DEXPECT_REGEX=<regex on stdout+stderr>
#   optional -DEXPECT_STDOUT=<regex on stdout alone>, -DOUTPUT_FILE=<file standard
#   output goes to, such as /dev/full>
# With -DCOMPARE_DIR=<dir> -DEXAMPLES=<dir> instead: every file the generator
# wrote into COMPARE_DIR (tasks, index.tsv, README.md) must equal the one in
# EXAMPLES, and every task file in EXAMPLES must come from the generator.
# With -DINSTALL_FROM=<build dir> -DSTAGE=<dir> -DEXAMPLES=<dir> instead: installs
# the build under STAGE and checks that the samples' folder there holds the
# catalogue, its page and every task file of EXAMPLES.

# Fails unless each named file is the same in both folders; the message follows
# the file's name. Compared within this script: no process per file.
function(expect_same_files dirA dirB message)
    foreach(name ${ARGN})
        if(NOT EXISTS ${dirA}/${name} OR NOT EXISTS ${dirB}/${name})
            message(FATAL_ERROR "${name} ${message}")
        endif()
        file(SHA256 ${dirA}/${name} a)
        file(SHA256 ${dirB}/${name} b)
        if(NOT a STREQUAL b)
            message(FATAL_ERROR "${name} ${message}")
        endif()
    endforeach()
endfunction()

if(DEFINED INSTALL_FROM)
    file(REMOVE_RECURSE ${STAGE})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${INSTALL_FROM} --prefix ${STAGE}
                    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "cmake --install failed: ${err}")
    endif()
    set(installed ${STAGE}/share/plenix3d/examples)
    file(GLOB tasks RELATIVE ${EXAMPLES} ${EXAMPLES}/*.f3d)
    list(LENGTH tasks count)
    if(count EQUAL 0)
        message(FATAL_ERROR "no task files in ${EXAMPLES}")
    endif()
    expect_same_files(${EXAMPLES} ${installed} "is not installed in ${installed}"
                      index.tsv README.md ${tasks})
    file(REMOVE_RECURSE ${STAGE})
    return()
endif()

if(DEFINED COMPARE_DIR)
    file(REMOVE_RECURSE ${COMPARE_DIR})
    file(MAKE_DIRECTORY ${COMPARE_DIR})
    execute_process(COMMAND ${COMMAND} ${COMPARE_DIR} RESULT_VARIABLE code OUTPUT_QUIET)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "generator failed: ${code}")
    endif()
    file(GLOB written RELATIVE ${COMPARE_DIR} ${COMPARE_DIR}/*.f3d)
    file(GLOB present RELATIVE ${EXAMPLES} ${EXAMPLES}/*.f3d)
    foreach(name ${present})
        list(FIND written ${name} at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${name} is not written by the generator: add it to its table")
        endif()
    endforeach()
    expect_same_files(${COMPARE_DIR} ${EXAMPLES} "differs from the generator's output"
                      ${written} index.tsv README.md)
    return()
endif()

if(DEFINED OUTPUT_FILE)
    execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_FILE ${OUTPUT_FILE}
                    ERROR_VARIABLE err)
    set(out "")
else()
    execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
message("${out}${err}")
if(NOT code EQUAL EXPECT_CODE)
    message(FATAL_ERROR "exit status ${code}, expected ${EXPECT_CODE}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_REGEX}")
    message(FATAL_ERROR "output does not match: ${EXPECT_REGEX}")
endif()
if(DEFINED EXPECT_STDOUT AND NOT "${out}" MATCHES "${EXPECT_STDOUT}")
    message(FATAL_ERROR "standard output does not match: ${EXPECT_STDOUT}")
endif()
