# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's run time: the libraries tumblet.exe needs beside it, installed with it, and
# the folders Wine finds them in when a program of the build tree runs, which makes Wine (through
# devtools/wine_run.sh) the emulator of every program the build runs and of every test.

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

# Called once Qt is found. Makes the target tumblet_windows_runtime, which stands for the run
# time and holds, for the install rules, the packaging and the tests, in its properties:
#   TUMBLET_RUNTIME_DLLS    the libraries that go beside tumblet.exe: the compiler's run time
#                           (TUMBLET_GCC_DLLS), MinGW's threads (TUMBLET_MINGW_DLLS) and Qt's
#   TUMBLET_PLATFORM_DLLS   Qt's Windows platform, into TUMBLET_PLATFORM_FOLDER beside it
#   TUMBLET_STYLE_DLLS      Qt's Windows styles, into TUMBLET_STYLE_FOLDER beside it
#   TUMBLET_QT_PREFIX       the Qt for Windows they come from
#   TUMBLET_RUNTIME_NAMES   a file of the run time's files as they lie beside tumblet.exe, a path
#                           relative to it a line: what the tests of the downloads expect
#   TUMBLET_DLL_PATH        the folders Wine finds them in, for devtools/wine_run.sh
# and sets CMAKE_CROSSCOMPILING_EMULATOR in the caller, for every program created after it.
function(tumblet_windows_runtime)
    mingw_library(libstdc++-6.dll libstdcxx)
    mingw_library(libgcc_s_seh-1.dll libgcc)
    mingw_library(libwinpthread-1.dll libwinpthread)
    set(runtime_dlls ${libstdcxx} ${libgcc} ${libwinpthread})
    foreach(module Core Gui Widgets)
        imported_dll(Qt6::${module} dll)
        list(APPEND runtime_dlls ${dll})
    endforeach()
    # Qt's plugins, beside its bin folder. Qt 6.8 names its Windows style plugin anew
    # (qmodernwindowsstyle.dll, after 6.4's qwindowsvistastyle.dll) and imports the plugins'
    # targets later than this: the files are taken as they lie.
    imported_dll(Qt6::Core qt_core)
    get_filename_component(qt_prefix "${qt_core}/../.." ABSOLUTE)
    set(platform_dlls ${qt_prefix}/plugins/platforms/qwindows.dll)
    file(GLOB style_dlls ${qt_prefix}/plugins/styles/*.dll)
    if(NOT EXISTS "${platform_dlls}" OR NOT style_dlls)
        message(FATAL_ERROR "Qt's Windows platform or style is missing in ${qt_prefix}/plugins")
    endif()
    set(platform_folder platforms)
    set(style_folder styles)
    set(listed "")
    tumblet_append_names(listed "" ${runtime_dlls})
    tumblet_append_names(listed ${platform_folder}/ ${platform_dlls})
    tumblet_append_names(listed ${style_folder}/ ${style_dlls})
    set(names_file ${PROJECT_BINARY_DIR}/windows_runtime_names.txt)
    file(WRITE ${names_file} "${listed}")

    # The build tree's programs find the same libraries where they were built.
    set(dll_dirs "")
    foreach(dll IN LISTS runtime_dlls)
        get_filename_component(dir "${dll}" DIRECTORY)
        list(APPEND dll_dirs "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES dll_dirs)
    string(JOIN ":" dll_path ${dll_dirs})

    add_library(tumblet_windows_runtime INTERFACE)
    set_target_properties(tumblet_windows_runtime PROPERTIES
                          TUMBLET_RUNTIME_DLLS "${runtime_dlls}"
                          TUMBLET_GCC_DLLS "${libstdcxx};${libgcc}"
                          TUMBLET_MINGW_DLLS ${libwinpthread}
                          TUMBLET_PLATFORM_DLLS "${platform_dlls}"
                          TUMBLET_PLATFORM_FOLDER ${platform_folder}
                          TUMBLET_STYLE_DLLS "${style_dlls}"
                          TUMBLET_STYLE_FOLDER ${style_folder}
                          TUMBLET_QT_PREFIX ${qt_prefix}
                          TUMBLET_RUNTIME_NAMES ${names_file}
                          TUMBLET_DLL_PATH "${dll_path}")
    # For bench/startup_windows.sh, which runs the build's programs under Wine too.
    set(TUMBLET_DLL_PATH "${dll_path}" CACHE INTERNAL "Folders of the programs' libraries")
    set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/devtools/wine_run.sh;${dll_path}"
        PARENT_SCOPE)
endfunction()

# Installs the program's run time beside it in DESTINATION.
function(tumblet_install_windows_runtime destination)
    foreach(property RUNTIME_DLLS PLATFORM_DLLS PLATFORM_FOLDER STYLE_DLLS STYLE_FOLDER)
        get_target_property(${property} tumblet_windows_runtime TUMBLET_${property})
    endforeach()
    install(FILES ${RUNTIME_DLLS} DESTINATION ${destination})
    install(FILES ${PLATFORM_DLLS} DESTINATION ${destination}/${PLATFORM_FOLDER})
    install(FILES ${STYLE_DLLS} DESTINATION ${destination}/${STYLE_FOLDER})
endfunction()
