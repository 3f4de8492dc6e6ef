# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's run time: the libraries tumblet.exe needs beside it, installed with it, and
# the folders Wine finds them in when a program of the build tree runs, which makes Wine (through
# devtools/wine_run.sh) the emulator of every program the build runs and of every test.

# The run time's files as they lie beside tumblet.exe, a path relative to it a line, written by
# tumblet_windows_runtime(): what the tests of the downloads expect beside the game.
set(TUMBLET_WINDOWS_RUNTIME_NAMES ${PROJECT_BINARY_DIR}/windows_runtime_names.txt)
# The folders beside tumblet.exe where Qt looks for its platform and its styles.
set(TUMBLET_WINDOWS_PLATFORM_FOLDER platforms)
set(TUMBLET_WINDOWS_STYLE_FOLDER styles)

# MinGW's own libraries, which every program of the build links.
function(mingw_library name variable)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "MinGW's ${name} is not found beside ${CMAKE_CXX_COMPILER}")
    endif()
    file(REAL_PATH "${path}" path)
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

function(imported_dll target variable)
    get_target_property(path ${target} IMPORTED_LOCATION_RELEASE)
    if(NOT path)
        get_target_property(path ${target} IMPORTED_LOCATION)
    endif()
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

# Appends to the variable NAMES the names of the files given, in FOLDER ("" or "name/"), a line
# each.
function(tumblet_append_names names folder)
    foreach(path IN LISTS ARGN)
        get_filename_component(name "${path}" NAME)
        string(APPEND ${names} "${folder}${name}\n")
    endforeach()
    set(${names} "${${names}}" PARENT_SCOPE)
endfunction()

# Called once Qt is found. Sets, for the install rules and the packaging:
#   TUMBLET_WINDOWS_RUNTIME_DLLS    the libraries that go beside tumblet.exe
#   TUMBLET_WINDOWS_PLATFORM_DLLS   Qt's Windows platform, into platforms/ beside it
#   TUMBLET_WINDOWS_STYLE_DLLS      Qt's Windows styles, into styles/ beside it
# and CMAKE_CROSSCOMPILING_EMULATOR, for every program created after it; and writes
# TUMBLET_WINDOWS_RUNTIME_NAMES.
macro(tumblet_windows_runtime)
    mingw_library(libstdc++-6.dll tumblet_libstdcxx)
    mingw_library(libgcc_s_seh-1.dll tumblet_libgcc)
    mingw_library(libwinpthread-1.dll tumblet_libwinpthread)
    set(TUMBLET_WINDOWS_RUNTIME_DLLS ${tumblet_libstdcxx} ${tumblet_libgcc} ${tumblet_libwinpthread})
    foreach(module Core Gui Widgets)
        imported_dll(Qt6::${module} dll)
        list(APPEND TUMBLET_WINDOWS_RUNTIME_DLLS ${dll})
    endforeach()
    # Qt's plugins, beside its bin folder. Qt 6.8 names its Windows style plugin anew
    # (qmodernwindowsstyle.dll, after 6.4's qwindowsvistastyle.dll) and imports the plugins'
    # targets later than this: the files are taken as they lie.
    imported_dll(Qt6::Core tumblet_qt_core)
    get_filename_component(tumblet_qt_plugins "${tumblet_qt_core}/../../plugins" ABSOLUTE)
    set(TUMBLET_WINDOWS_PLATFORM_DLLS ${tumblet_qt_plugins}/platforms/qwindows.dll)
    file(GLOB TUMBLET_WINDOWS_STYLE_DLLS ${tumblet_qt_plugins}/styles/*.dll)
    if(NOT EXISTS "${TUMBLET_WINDOWS_PLATFORM_DLLS}" OR NOT TUMBLET_WINDOWS_STYLE_DLLS)
        message(FATAL_ERROR "Qt's Windows platform or style is missing in ${tumblet_qt_plugins}")
    endif()
    set(tumblet_names "")
    tumblet_append_names(tumblet_names "" ${TUMBLET_WINDOWS_RUNTIME_DLLS})
    tumblet_append_names(tumblet_names ${TUMBLET_WINDOWS_PLATFORM_FOLDER}/
                         ${TUMBLET_WINDOWS_PLATFORM_DLLS})
    tumblet_append_names(tumblet_names ${TUMBLET_WINDOWS_STYLE_FOLDER}/
                         ${TUMBLET_WINDOWS_STYLE_DLLS})
    file(WRITE ${TUMBLET_WINDOWS_RUNTIME_NAMES} "${tumblet_names}")

    # The build tree's programs find the same libraries where they were built.
    set(tumblet_dll_dirs "")
    foreach(dll IN LISTS TUMBLET_WINDOWS_RUNTIME_DLLS)
        get_filename_component(dir "${dll}" DIRECTORY)
        list(APPEND tumblet_dll_dirs "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES tumblet_dll_dirs)
    string(JOIN ":" tumblet_dll_path ${tumblet_dll_dirs})
    # For the measurements in bench/, which run the build's programs under Wine too.
    set(TUMBLET_DLL_PATH "${tumblet_dll_path}" CACHE INTERNAL "Folders of the programs' libraries")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${PROJECT_SOURCE_DIR}/devtools/wine_run.sh;${tumblet_dll_path}")
endmacro()

# Installs the program's run time beside it in DESTINATION.
function(tumblet_install_windows_runtime destination)
    install(FILES ${TUMBLET_WINDOWS_RUNTIME_DLLS} DESTINATION ${destination})
    install(FILES ${TUMBLET_WINDOWS_PLATFORM_DLLS}
            DESTINATION ${destination}/${TUMBLET_WINDOWS_PLATFORM_FOLDER})
    install(FILES ${TUMBLET_WINDOWS_STYLE_DLLS}
            DESTINATION ${destination}/${TUMBLET_WINDOWS_STYLE_FOLDER})
endfunction()
