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
# unless given (OFF while those libraries themselves are built).
if(NOT DEFINED TUMBLET_WINDOWS_LIBS OR TUMBLET_WINDOWS_LIBS STREQUAL "")
    set(TUMBLET_WINDOWS_LIBS "")
    foreach(library qt gtest)
        execute_process(
            COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-libs" --prefix ${library}
            OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
        if(status EQUAL 0)
            list(APPEND TUMBLET_WINDOWS_LIBS "${prefix}")
        endif()
    endforeach()
    set(TUMBLET_WINDOWS_LIBS "${TUMBLET_WINDOWS_LIBS}" CACHE STRING
        "Prefixes of the Qt and GoogleTest built for Windows by scripts/setup windows")
endif()
# Carried into try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TUMBLET_WINDOWS_LIBS)

set(CMAKE_FIND_ROOT_PATH /usr/${TUMBLET_MINGW})
if(TUMBLET_WINDOWS_LIBS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TUMBLET_WINDOWS_LIBS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's tools (moc, uic, rcc) are this machine's own.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
