# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether tumblet_gtest (TumbletGtest.cmake beside this file) gives every test of a program every
# setting it is given: a project of two GoogleTest tests, configured with the function once as
# on Linux and once as in the Windows build, then every test as ctest lists it checked for the
# label and each environment entry.
#   cmake -D WORK=FOLDER -D GENERATOR=... -D CXX=... -P gtest_settings_test.cmake
# FOLDER is made anew; the test's build folder under ctest.
cmake_minimum_required(VERSION 3.25)
foreach(needed WORK GENERATOR CXX)
    if(NOT DEFINED ${needed})
        message(FATAL_ERROR "usage: cmake -D WORK=... -D GENERATOR=... -D CXX=... -P"
                            " ${CMAKE_SCRIPT_MODE_FILE}")
    endif()
endforeach()
get_filename_component(module ${CMAKE_CURRENT_LIST_DIR}/TumbletGtest.cmake ABSOLUTE)
if(DEFINED MODULE)
    set(module ${MODULE}) # another version of the function, to see this test fail on it
endif()

# Two entries, the second with a ':' as a search path has: a discovery that splits the list
# makes the second a property of its own, which takes the label's name as its value.
set(label settings_probe)
set(environment FIRST=1 "SECOND=/a:/b")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/source)
file(WRITE ${WORK}/source/two_test.cpp
     "#include <gtest/gtest.h>\nTEST(Probe, One) {}\nTEST(Probe, Two) {}\n")
string(JOIN " " call_environment ${environment})
file(WRITE ${WORK}/source/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(gtest_settings CXX)
enable_testing()
find_package(GTest REQUIRED)
include([==[${module}]==])
set(WIN32 \${AS_WINDOWS})
add_executable(two two_test.cpp)
target_link_libraries(two PRIVATE GTest::gtest_main)
tumblet_gtest(two ENVIRONMENT ${call_environment} LABEL ${label})
")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed:\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

# The tests that ctest lists for a build of the project, as system: each must carry the label
# and every entry.
function(check system as_windows least_tests)
    set(build ${WORK}/${system})
    run(${CMAKE_COMMAND} -S ${WORK}/source -B ${build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} -DAS_WINDOWS=${as_windows})
    run(${CMAKE_COMMAND} --build ${build})
    run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --show-only=json-v1)
    string(JSON count LENGTH "${output}" tests)
    if(count LESS least_tests)
        message(FATAL_ERROR "${system}: ${count} tests, not ${least_tests}")
    endif()
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON name GET "${output}" tests ${index} name)
        string(JSON properties GET "${output}" tests ${index} properties)
        string(JSON property_count LENGTH "${properties}")
        set(labels "")
        set(entries "")
        math(EXPR last_property "${property_count} - 1")
        foreach(p RANGE ${last_property})
            string(JSON property GET "${properties}" ${p} name)
            string(JSON type TYPE "${properties}" ${p} value)
            if(NOT type STREQUAL "ARRAY" OR NOT property MATCHES "^(LABELS|ENVIRONMENT)$")
                continue()
            endif()
            string(JSON value_count LENGTH "${properties}" ${p} value)
            math(EXPR last_value "${value_count} - 1")
            foreach(v RANGE ${last_value})
                string(JSON value GET "${properties}" ${p} value ${v})
                if(property STREQUAL "LABELS")
                    list(APPEND labels "${value}")
                else()
                    list(APPEND entries "${value}")
                endif()
            endforeach()
        endforeach()
        if(NOT label IN_LIST labels)
            message(SEND_ERROR "${system}: ${name} has the labels '${labels}', not ${label}")
        endif()
        foreach(entry IN LISTS environment)
            if(NOT entry IN_LIST entries)
                message(SEND_ERROR "${system}: ${name} lacks ${entry}: it has '${entries}'")
            endif()
        endforeach()
    endforeach()
    message(STATUS "${system}: ${count} tests checked")
endfunction()

check(linux OFF 2)
check(windows ON 1)
