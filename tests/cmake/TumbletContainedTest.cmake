# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# tumblet_contained_test(NAME name COMMAND command [argument...] [WORKING_DIRECTORY folder]): a
# test as add_test makes it, run as the first process of a PID namespace of its own
# (tests/support/pid_namespace.sh), so that whatever it starts ends with it, however it ends:
# for every test that starts programs which could outlive it (X servers, compositors, buses,
# desktops, the game, Wine's server). A COMMAND that names an executable target runs as add_test
# runs it: its file, under its emulator where it has one (Wine, in the Windows build). Included
# by tests/CMakeLists.txt, and by TumbletGtest.cmake for the Windows build's programs.
include_guard(GLOBAL)
get_filename_component(TUMBLET_PID_NAMESPACE ${CMAKE_CURRENT_LIST_DIR}/../support/pid_namespace.sh
                       ABSOLUTE)

function(tumblet_contained_test)
    cmake_parse_arguments(PARSE_ARGV 0 test "" "NAME;WORKING_DIRECTORY" COMMAND)
    if(NOT test_NAME OR NOT test_COMMAND OR test_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "usage: tumblet_contained_test(NAME name COMMAND command..."
                            " [WORKING_DIRECTORY folder])")
    endif()
    list(POP_FRONT test_COMMAND program)
    if(TARGET ${program})
        get_target_property(emulator ${program} CROSSCOMPILING_EMULATOR)
        if(NOT emulator)
            set(emulator "")
        endif()
        set(program ${emulator} $<TARGET_FILE:${program}>)
    endif()
    set(folder "")
    if(DEFINED test_WORKING_DIRECTORY)
        set(folder WORKING_DIRECTORY ${test_WORKING_DIRECTORY})
    endif()
    add_test(NAME ${test_NAME} COMMAND ${TUMBLET_PID_NAMESPACE} ${program} ${test_COMMAND}
             ${folder})
endfunction()
