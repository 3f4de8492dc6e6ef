# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which has
# std::mutex and std::thread). Used for the game, and for the Qt and GoogleTest it builds on.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TUMBLET_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TUMBLET_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TUMBLET_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TUMBLET_MINGW}-windres)
set(CMAKE_AR ${TUMBLET_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TUMBLET_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# The Qt and GoogleTest for Windows that "scripts/setup windows" builds, found in their cache
# unless given (OFF while those libraries themselves are built). Asked of scripts/windows-libs
# once for a build folder, and kept in its cache: the try_compile projects, which read this file
# again, are given the answer, found or not. The top CMakeLists.txt drops an empty answer, so
# that the next configure asks again.
if(NOT DEFINED TUMBLET_WINDOWS_LIBS)
    set(tumblet_libs "")
    foreach(library qt gtest)
        execute_process(
            COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-libs" --prefix ${library}
            OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
        if(status EQUAL 0)
            list(APPEND tumblet_libs "${prefix}")
        endif()
    endforeach()
    set(TUMBLET_WINDOWS_LIBS "${tumblet_libs}" CACHE STRING
        "Prefixes of the Qt and GoogleTest built for Windows by scripts/setup windows")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TUMBLET_WINDOWS_LIBS QT_HOST_PATH_CMAKE_DIR)

set(CMAKE_FIND_ROOT_PATH /usr/${TUMBLET_MINGW})
if(TUMBLET_WINDOWS_LIBS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TUMBLET_WINDOWS_LIBS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's tools (moc, uic, rcc) are this machine's own. Qt looks for their CMake packages in
# QT_HOST_PATH_CMAKE_DIR, which is where this machine's Qt keeps its own: Debian's, in the
# folder of the machine's architecture (x86_64-linux-gnu on a PC).
set(QT_HOST_PATH /usr CACHE PATH "Where the Qt whose tools the Windows build runs is installed")
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
    file(GLOB tumblet_host_qt LIST_DIRECTORIES true
         "${QT_HOST_PATH}/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-*/cmake/Qt6HostInfo"
         "${QT_HOST_PATH}/lib/cmake/Qt6HostInfo")
    if(tumblet_host_qt)
        list(GET tumblet_host_qt 0 tumblet_host_qt)
        get_filename_component(tumblet_host_qt "${tumblet_host_qt}" DIRECTORY)
        set(QT_HOST_PATH_CMAKE_DIR "${tumblet_host_qt}" CACHE PATH
            "The CMake packages of this machine's Qt, whose tools the Windows build runs")
    endif()
endif()
