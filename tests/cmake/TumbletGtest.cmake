# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# tumblet_gtest(TARGET LABEL label [ENVIRONMENT NAME=VALUE...]): a GoogleTest program's tests,
# each a test of its own with the given LABEL and every ENVIRONMENT entry. In the Windows build
# the program runs under Wine, as one test in a Wine prefix of its own made anew for each run:
# each test there would cost a Wine start of its own. Wine's server ends with the test, in the
# test's PID namespace (TumbletContainedTest.cmake). Included by tests/CMakeLists.txt, and by
# the project of gtest_settings_test.cmake beside it, which checks that every setting arrives.
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/TumbletContainedTest.cmake)

function(tumblet_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 test "" LABEL ENVIRONMENT)
    set(environment ${test_ENVIRONMENT})
    if(WIN32)
        set(name windows_${target})
        tumblet_contained_test(NAME ${name} COMMAND ${target})
        list(APPEND environment WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine/${name}
             TUMBLET_FRESH_WINEPREFIX=1)
        set_tests_properties(${name} PROPERTIES LABELS "${test_LABEL};windows"
                             SKIP_RETURN_CODE 77 TIMEOUT 600 ENVIRONMENT "${environment}")
        return()
    endif()
    # The discovery passes its PROPERTIES through a list of its own, which splits a list value
    # (two ENVIRONMENT entries) into properties of their own, escaped or not. The properties go
    # on after it instead, from a script that ctest runs once the tests of the program are known.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES
                         TEST_LIST ${target}_tests)
    set(properties "LABELS [==[${test_LABEL}]==]")
    if(environment)
        string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
    file(WRITE ${script} "if(${target}_tests)\n"
                         "    set_tests_properties(\${${target}_tests} PROPERTIES ${properties})\n"
                         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
