# SPDX-License-Identifier: GPL-3.0-or-later
# AddressSanitizer + UndefinedBehaviorSanitizer, or ThreadSanitizer, as an INTERFACE target,
# empty unless enabled. The two cannot share one build.
if(PLENIX_SANITIZE AND PLENIX_SANITIZE_THREAD)
    message(FATAL_ERROR "PLENIX_SANITIZE and PLENIX_SANITIZE_THREAD cannot be on together: "
                        "ThreadSanitizer does not work beside AddressSanitizer; use one build for each")
endif()
add_library(plenix_sanitizers INTERFACE)
if(PLENIX_SANITIZE AND NOT MSVC)
    set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(plenix_sanitizers INTERFACE ${_san})
    target_link_options(plenix_sanitizers INTERFACE ${_san})
elseif(PLENIX_SANITIZE_THREAD AND NOT MSVC)
    set(_san -fsanitize=thread -fno-omit-frame-pointer)
    target_compile_options(plenix_sanitizers INTERFACE ${_san})
    target_link_options(plenix_sanitizers INTERFACE ${_san})
endif()

# Links the project's warning and sanitizer settings into a target.
function(plenix_target_defaults target)
    target_link_libraries(${target} PRIVATE plenix_warnings plenix_sanitizers)
endfunction()
