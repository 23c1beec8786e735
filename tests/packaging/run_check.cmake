# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed form of the program, run by ctest through cmake -P.
#   -DCHECK=tool     -DCOMMAND=<;-list>   the command must succeed and print no line
#                                        but those EXPECT_REGEX (if given) matches
#   -DCHECK=output   -DCOMMAND=<;-list> -DEXPECT_CODE=n -DEXPECT_REGEX=re
#                    [-DOUTPUT_FILE=f]    exit status and output (stdout+stderr)
#   -DCHECK=options  -DCOMMAND=<;-list> -DMAN_PAGE=f
#                                        every long option that --help lists is
#                                        described in the manual page
#   -DCHECK=missing  -DWHAT=text          a tool the checks need is not installed
#   -DCHECK=ids      -DPACKAGING=dir -DMETAINFO=f -DVERSION=v
#                                        desktop file, metainfo and file type agree
#   -DCHECK=install  -DBUILD_DIR=d -DSTAGE=d -DVERSION=v -DAPPSTREAMCLI=tool
#                    -DREADELF=tool       install into STAGE stripped, as the package
#                                        is, check the layout and the changelog's
#                                        version, run the installed programs
#                                        without a display, validate the installed tree
cmake_minimum_required(VERSION 3.25)

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

# Runs a command with no display at all; sets code and out in the caller.
function(run_without_display)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                            --unset=QT_QPA_PLATFORM ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
    set(code ${rc} PARENT_SCOPE)
    set(out "${o}${e}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "tool")
    execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${out}${err}")
    if(NOT code EQUAL 0)
        string(JOIN " " command ${COMMAND})
        fail("${command} failed with status ${code}")
    endif()
    # Every line that is not the tool's success message counts as a warning.
    string(REPLACE ";" "," said "${out}${err}")
    string(REPLACE "\n" ";" lines "${said}")
    foreach(line ${lines})
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR (DEFINED EXPECT_REGEX AND line MATCHES "${EXPECT_REGEX}"))
            continue()
        endif()
        fail("unexpected output (warnings count as failures): ${line}")
    endforeach()

elseif(CHECK STREQUAL "output")
    if(DEFINED OUTPUT_FILE)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                                --unset=QT_QPA_PLATFORM ${COMMAND}
                        RESULT_VARIABLE code OUTPUT_FILE ${OUTPUT_FILE} ERROR_VARIABLE out)
    else()
        run_without_display(${COMMAND})
    endif()
    message("${out}")
    if(NOT code EQUAL EXPECT_CODE)
        fail("exit status ${code}, expected ${EXPECT_CODE}")
    endif()
    if(DEFINED EXPECT_REGEX AND NOT out MATCHES "${EXPECT_REGEX}")
        fail("output does not match: ${EXPECT_REGEX}")
    endif()

elseif(CHECK STREQUAL "options")
    run_without_display(${COMMAND} --help)
    # Brackets and semicolons of the usage text would upset CMake's lists.
    string(REGEX REPLACE "[^a-zA-Z0-9-]" " " words " ${out}")
    string(REGEX MATCHALL " --[a-z][a-z0-9-]*" found "${words}")
    file(READ ${MAN_PAGE} man)
    # The page's own spelling: \- is a hyphen, font escapes and quotes aside.
    string(REPLACE "\\-" "-" man "${man}")
    string(REGEX REPLACE "\\\\f[BIRP]" "" man "${man}")
    set(options)
    foreach(item ${found})
        string(STRIP "${item}" option)
        list(APPEND options ${option})
    endforeach()
    list(REMOVE_DUPLICATES options)
    if(NOT options)
        fail("${COMMAND} --help lists no options:\n${out}")
    endif()
    set(missing)
    foreach(option ${options})
        if(NOT man MATCHES "(^|[^a-zA-Z0-9-])${option}([^a-zA-Z0-9-]|$)")
            list(APPEND missing ${option})
        endif()
    endforeach()
    if(missing)
        fail("${MAN_PAGE} does not describe ${missing} (listed by --help)")
    endif()
    message("described: ${options}")

elseif(CHECK STREQUAL "ids")
    file(GLOB desktop ${PACKAGING}/*.desktop)
    set(metainfo ${METAINFO})
    file(GLOB mime ${PACKAGING}/*.mime.xml)
    list(LENGTH desktop n)
    if(NOT n EQUAL 1)
        fail("expected one desktop file in ${PACKAGING}")
    endif()
    get_filename_component(desktopName ${desktop} NAME)
    string(REGEX REPLACE "\\.desktop$" "" id "${desktopName}")
    file(READ ${mime} t)
    string(REGEX MATCH "<mime-type type=\"([^\"]+)\"" _ "${t}")
    set(type ${CMAKE_MATCH_1})
    function(expect file text)
        file(READ ${file} content)
        string(FIND "${content}" "${text}" at)
        if(at LESS 0)
            fail("${file} lacks: ${text}")
        endif()
    endfunction()
    expect(${metainfo} "<id>${id}</id>")
    expect(${metainfo} "<launchable type=\"desktop-id\">${desktopName}</launchable>")
    expect(${metainfo} "<mediatype>${type}</mediatype>")
    expect(${metainfo} "<binary>plenix3d</binary>")
    expect(${metainfo} "<binary>plenix3d-solve</binary>")
    # The newest release is the project's version.
    expect(${metainfo} "<release version=\"${VERSION}\"")
    expect(${desktop} "\nIcon=${id}\n")
    expect(${desktop} "\nMimeType=${type};\n")
    expect(${desktop} "\nExec=plenix3d %f\n")
    expect(${mime} "<icon name=\"${id}\"/>")
    expect(${mime} "<glob pattern=\"*.f3d\"/>")
    if(NOT EXISTS ${PACKAGING}/icons/hicolor/scalable/apps/${id}.svg)
        fail("no scalable icon named ${id}")
    endif()

elseif(CHECK STREQUAL "install")
    file(REMOVE_RECURSE ${STAGE})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --strip
                    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        fail("cmake --install failed: ${err}")
    endif()
    set(id io.github.plenix3d.Plenix3D)
    set(expected
        bin/plenix3d bin/plenix3d-solve
        share/plenix3d/README.md share/plenix3d/examples/soma_3x3x3.f3d
        share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
        share/mime/packages/${id}.xml share/icons/hicolor/scalable/apps/${id}.svg
        share/man/man1/plenix3d.1.gz share/man/man1/plenix3d-solve.1.gz
        share/doc/plenix3d/copyright share/doc/plenix3d/changelog.Debian.gz)
    foreach(size 16 32 48 64 128 256)
        list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
    endforeach()
    foreach(f ${expected})
        if(NOT EXISTS ${STAGE}/${f})
            fail("not installed: ${f}")
        endif()
    endforeach()
    # The newest entry of the changelog is this version, packaged.
    execute_process(COMMAND gzip -dc ${STAGE}/share/doc/plenix3d/changelog.Debian.gz
                    RESULT_VARIABLE code OUTPUT_VARIABLE changelog ERROR_VARIABLE err)
    string(REPLACE "." "\\." version_re "${VERSION}")
    if(NOT code EQUAL 0 OR NOT changelog MATCHES "^plenix3d \\(${version_re}-[0-9]+\\) ")
        fail("changelog.Debian.gz does not open with this version (${VERSION}): ${err}${changelog}")
    endif()
    # Stripped of symbols and of the compilers' notes, which lintian reports.
    foreach(program plenix3d plenix3d-solve)
        execute_process(COMMAND ${READELF} -SW ${STAGE}/bin/${program}
                        RESULT_VARIABLE code OUTPUT_VARIABLE sections ERROR_VARIABLE err)
        if(NOT code EQUAL 0 OR sections MATCHES "\\.(comment|symtab) ")
            fail("bin/${program} keeps .comment or .symtab after install --strip: ${err}${sections}")
        endif()
    endforeach()
    # Nothing of the build or the tests comes along.
    file(GLOB programs RELATIVE ${STAGE}/bin ${STAGE}/bin/*)
    if(NOT programs STREQUAL "plenix3d;plenix3d-solve")
        fail("bin/ holds ${programs}")
    endif()
    run_without_display(${STAGE}/bin/plenix3d --version)
    if(NOT code EQUAL 0 OR NOT out STREQUAL "plenix3d ${VERSION}\n")
        fail("plenix3d --version: status ${code}, output ${out}")
    endif()
    run_without_display(${STAGE}/bin/plenix3d-solve ${STAGE}/share/plenix3d/examples/soma_3x3x3.f3d)
    if(NOT code EQUAL 0 OR NOT out MATCHES "(^|\n)480 solutions, ")
        fail("installed plenix3d-solve on the Soma cube: status ${code}, output ${out}")
    endif()
    # The installed tree as a software centre reads it: metainfo, menu entry, icon.
    execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${STAGE}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        fail("appstreamcli validate-tree: ${out}${err}")
    endif()
    file(REMOVE_RECURSE ${STAGE})

elseif(CHECK STREQUAL "missing")
    fail("${WHAT} is missing; bash scripts/deps.sh test installs it")

else()
    fail("unknown CHECK ${CHECK}")
endif()
