# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizers' options, in one place, for a build with them: by the asan or fuzz preset, or by
# flags given by hand. Included by the top CMakeLists.txt before the folders, since the build
# itself runs one of its programs (the icons' drawing, in data/) as well as the tests.

# tumblet_sanitized(VARIABLE): sets VARIABLE to whether the build has the sanitizers.
function(tumblet_sanitized variable)
    set(sanitized ${TUMBLET_SANITIZE})
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    foreach(flags CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_${build_type} CMAKE_EXE_LINKER_FLAGS)
        if("${${flags}}" MATCHES "-fsanitize=")
            set(sanitized ON)
        endif()
    endforeach()
    set(${variable} ${sanitized} PARENT_SCOPE)
endfunction()

# tumblet_sanitizer_environment(VARIABLE test|build): sets VARIABLE to the sanitizers' settings,
# NAME=VALUE each, for a build with them (none without):
#   test   what ctest sets for every test (tests/CMakeLists.txt): stop at the first report, the
#          leak check, and the suppressions of the system libraries' leaks (lsan.supp); a test
#          that starts the program adds where their logs go, and the options of
#          tumblet_asan_options below where its program needs them
#   build  what a program that the build runs is given: no leak check, for the icons' drawing
#          leaks nothing of ours, but Qt's font and platform caches are not freed at exit
function(tumblet_sanitizer_environment variable use)
    set(test ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
             UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
             LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0)
    set(build ASAN_OPTIONS=detect_leaks=0)
    if(NOT use MATCHES "^(test|build)$")
        message(FATAL_ERROR "no sanitizer settings for ${use}")
    endif()
    tumblet_sanitized(sanitized)
    if(sanitized OR TUMBLET_FUZZ)
        set(${variable} ${${use}} PARENT_SCOPE)
    else()
        set(${variable} "" PARENT_SCOPE)
    endif()
endfunction()

# What some tests add to AddressSanitizer's options for what their program meets, in a build
# with the sanitizers (the Wayland test of the start window adds the first itself, to its
# Wayland run alone: on its X11 run too, the slow unwinder made it fail on a loaded machine):
#   wayland  Qt on Wayland starts Mesa's EGL driver, which keeps what it allocates and is
#            unloaded before the leak check: only the slow unwinder follows its stacks back to
#            the library that it is suppressed by.
#   memory   a measure of the program's own memory: the sanitizer holds freed memory back (its
#            quarantine) and keeps every new allocation stack it meets, both growing by design.
function(tumblet_asan_options kind)
    set(wayland fast_unwind_on_malloc=0)
    set(memory quarantine_size_mb=0:malloc_context_size=2)
    if(NOT DEFINED ${kind})
        message(FATAL_ERROR "no AddressSanitizer options for ${kind}")
    endif()
    tumblet_sanitized(sanitized)
    if(sanitized)
        set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                     ASAN_OPTIONS=string_append::${${kind}})
    endif()
endfunction()
