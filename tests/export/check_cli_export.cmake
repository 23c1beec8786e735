# SPDX-License-Identifier: GPL-3.0-or-later
# Runs plenix3d-solve with --print, --text and --svg on one task and checks the
# files: the text file equals the printed solutions (the output without its
# summary line), and the sheet is well-formed XML with one numbered group per
# solution that an SVG renderer draws.
#   -DSOLVE=<plenix3d-solve> -DTASK=<file.f3d> -DOUT=<folder>
#   [-DXMLLINT=<xmllint>] [-DRSVG=<rsvg-convert>]
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${SOLVE} --print ${TASK} RESULT_VARIABLE code OUTPUT_VARIABLE printed)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "--print: exit status ${code}")
endif()
execute_process(COMMAND ${SOLVE} --text ${OUT}/list.txt --svg ${OUT}/sheet.svg ${TASK}
                RESULT_VARIABLE code OUTPUT_VARIABLE summary)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "--text --svg: exit status ${code}")
endif()

string(REGEX REPLACE "[0-9]+ solutions, [0-9]+ dead ends, [0-9.]+ s\n$" "" solutions "${printed}")
file(READ ${OUT}/list.txt text)
if(NOT text STREQUAL solutions)
    message(FATAL_ERROR "the text file differs from --print")
endif()

string(REGEX MATCH "^[0-9]+" count "${summary}")
file(READ ${OUT}/sheet.svg svg)
string(REGEX MATCHALL "class=\"solution\"" groups "${svg}")
list(LENGTH groups groupCount)
if(NOT groupCount EQUAL count)
    message(FATAL_ERROR "${groupCount} solution groups for ${count} solutions")
endif()
if(NOT svg MATCHES ">${count} из ${count}</text>")
    message(FATAL_ERROR "the last solution is not numbered ${count} из ${count}")
endif()
if(XMLLINT)
    execute_process(COMMAND ${XMLLINT} --noout ${OUT}/sheet.svg RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "xmllint refuses the sheet")
    endif()
endif()
if(RSVG)
    execute_process(COMMAND ${RSVG} -o ${OUT}/sheet.png ${OUT}/sheet.svg RESULT_VARIABLE code)
    if(NOT code EQUAL 0 OR NOT EXISTS ${OUT}/sheet.png)
        message(FATAL_ERROR "rsvg-convert does not render the sheet")
    endif()
endif()
message("${count} solutions: text equals --print, sheet has ${groupCount} groups")
