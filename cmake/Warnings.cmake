# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler warnings as an INTERFACE target that every project target links PRIVATE.
add_library(plenix_warnings INTERFACE)
if(MSVC)
    target_compile_options(plenix_warnings INTERFACE /W4 /utf-8)
    if(PLENIX_WARNINGS_AS_ERRORS)
        target_compile_options(plenix_warnings INTERFACE /WX)
    endif()
else()
    target_compile_options(plenix_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                     -Wnon-virtual-dtor -Wcast-align)
    if(PLENIX_WARNINGS_AS_ERRORS)
        target_compile_options(plenix_warnings INTERFACE -Werror)
    endif()
endif()
