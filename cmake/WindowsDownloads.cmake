# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows player's downloads, which `cpack --preset windows` makes from the `windows` build
# in its build folder: tumblet-<version>-win64.zip, the game in one folder that runs wherever it
# is unpacked, and tumblet-<version>-win64-setup.exe, which installs that folder for the current
# user with a Start-menu shortcut and an entry in the installed apps. Both hold tumblet.exe, the
# Qt libraries and plugins it loads and MinGW's runtime, stripped, the licences (LICENSE.txt,
# LICENSE.LGPL.txt), the notices of every part (NOTICES.txt) and a short read-me. Two builds of
# one commit give the same bytes: no binary carries a date or a build folder's path, and
# packaging/windows/ fixes every date, mode and order in the downloads.
# Included once the folders have made the program and its install rules, which put it in one
# folder with what it loads (app/, cmake/WindowsRuntime.cmake): the downloads hold what
# `cmake --install` gives, and the build's options make the bytes the same (CMakeLists.txt).

# Writes TEXT into download/NAME with Windows' line ends, for Notepad and the installer's
# licence page, and sets VARIABLE to its path.
function(tumblet_windows_text name text variable)
    string(REPLACE "\n" "\r\n" text "${text}")
    set(path ${PROJECT_BINARY_DIR}/download/${name})
    file(WRITE ${path} "${text}")
    set(${variable} ${path} PARENT_SCOPE)
endfunction()

# The downloads' notices, NOTICES.txt, written at build time by packaging/windows/notices.py
# from what the download carries: the game, the Qt libraries of the run time (tumblet_windows_runtime)
# with the third-party code that scripts/windows-libs kept the attributions of, MinGW's
# libraries and Qt's translations; each named by its section's "Files:" line.
function(tumblet_windows_notices variable)
    find_program(TUMBLET_PYTHON python3 REQUIRED)
    get_target_property(qt_prefix tumblet_windows_runtime TUMBLET_QT_PREFIX)
    get_filename_component(qt_notices "${qt_prefix}/../notices" ABSOLUTE)
    set(TUMBLET_QT_NOTICES ${qt_notices} CACHE INTERNAL "What the notices of Qt are made from")
    set(qt_libraries "")
    set(dlls "")
    foreach(property RUNTIME_DLLS PLATFORM_DLLS STYLE_DLLS)
        get_target_property(listed tumblet_windows_runtime TUMBLET_${property})
        list(APPEND dlls ${listed})
    endforeach()
    foreach(dll IN LISTS dlls)
        string(FIND "${dll}" "${qt_prefix}/" at)
        if(NOT at EQUAL 0)
            continue()
        endif()
        file(RELATIVE_PATH in_qt ${qt_prefix} ${dll})
        get_filename_component(name ${dll} NAME)
        if(in_qt MATCHES "^plugins/([^/]+)/")
            set(name ${CMAKE_MATCH_1}/${name})
        endif()
        list(APPEND qt_libraries --qt-library ${name}=${in_qt})
    endforeach()
    get_target_property(gcc_dlls tumblet_windows_runtime TUMBLET_GCC_DLLS)
    list(TRANSFORM gcc_dlls PREPEND "--gcc;" OUTPUT_VARIABLE gcc_arguments)
    get_target_property(mingw_dll tumblet_windows_runtime TUMBLET_MINGW_DLLS)
    get_property(catalogues TARGET tumblet_ui PROPERTY TUMBLET_QT_CATALOGUE_SOURCES)
    set(catalogue_arguments "")
    foreach(catalogue IN LISTS catalogues)
        list(APPEND catalogue_arguments --qt-catalogue ${catalogue})
    endforeach()
    set(notices ${PROJECT_BINARY_DIR}/download/NOTICES.txt)
    set(script ${PROJECT_SOURCE_DIR}/packaging/windows/notices.py)
    # Without the kept notices the command fails every build, saying what is missing.
    set(kept "")
    if(EXISTS ${qt_notices}/features.txt)
        file(GLOB_RECURSE kept ${qt_notices}/*)
    endif()
    add_custom_command(
        OUTPUT ${notices}
        COMMAND ${TUMBLET_PYTHON} ${script} --output ${notices}
                --name "${TUMBLET_DISPLAY_NAME}" --version ${PROJECT_VERSION}
                --home ${PROJECT_HOMEPAGE_URL} --qt-notices ${qt_notices}
                --qt-version ${Qt6_VERSION} ${qt_libraries}
                ${gcc_arguments} --mingw ${mingw_dll} ${catalogue_arguments}
        DEPENDS ${script} ${PROJECT_SOURCE_DIR}/packaging/windows/attributions.json ${kept}
                ${catalogues}
        COMMENT "Writing the downloads' notices")
    add_custom_target(tumblet_notices ALL DEPENDS ${notices})
    set(${variable} ${notices} PARENT_SCOPE)
endfunction()

function(tumblet_windows_downloads)
    set(windows_packaging ${PROJECT_SOURCE_DIR}/packaging/windows)
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE gpl)
    tumblet_windows_text(LICENSE.txt "${gpl}" licence_file)
    file(READ /usr/share/common-licenses/LGPL-3 lgpl)
    tumblet_windows_text(LICENSE.LGPL.txt "${lgpl}" lgpl_file)
    # The installer's licence page: the game's licence, after a word on the rest.
    file(READ ${windows_packaging}/licence-page-head.txt.in head)
    string(CONFIGURE "${head}" head @ONLY)
    tumblet_windows_text(licence-page.txt "${head}\n${gpl}" licence_page)
    set(readme_file ${PROJECT_BINARY_DIR}/download/README.txt)
    configure_file(${windows_packaging}/README.txt.in ${readme_file} @ONLY NEWLINE_STYLE CRLF)
    tumblet_windows_notices(notices_file)
    install(FILES ${licence_file} ${lgpl_file} ${notices_file} ${readme_file} DESTINATION .)

    # Last of the install rules: it strips what they installed.
    install(CODE "
        set(TUMBLET_STRIP \"${CMAKE_STRIP}\")
        include(\"${windows_packaging}/strip.cmake\")")

    string(REGEX MATCHALL "[0-9]+" version_numbers "${PROJECT_VERSION}.0.0.0")
    list(SUBLIST version_numbers 0 4 version_numbers)
    list(JOIN version_numbers "." version_quad)

    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
    set(CPACK_PACKAGE_VENDOR "${TUMBLET_VENDOR}")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
    set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
    # Everything the build installs, as `cmake --install` installs it.
    set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
    # The game's name for the player: the shortcut's, the installed apps' and the folder's.
    set(CPACK_NSIS_DISPLAY_NAME "${TUMBLET_DISPLAY_NAME}")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "${CPACK_NSIS_DISPLAY_NAME}")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TUMBLET_APP_ID})
    set(CPACK_RESOURCE_FILE_LICENSE ${licence_page})
    set(CPACK_MODULE_PATH ${windows_packaging})
    set(CPACK_PROJECT_CONFIG_FILE ${windows_packaging}/download_settings.cmake)
    set(CPACK_PRE_BUILD_SCRIPTS ${windows_packaging}/stage.cmake)
    set(CPACK_POST_BUILD_SCRIPTS ${windows_packaging}/zip.cmake)
    set(CPACK_TUMBLET_SOURCE_DIR ${PROJECT_SOURCE_DIR})
    set(CPACK_TUMBLET_LICENSE ${licence_page})
    # The program's own icon (app/ draws it), for the installer and the uninstaller.
    get_target_property(CPACK_TUMBLET_ICON tumblet TUMBLET_ICON)
    set(CPACK_TUMBLET_VERSION_QUAD ${version_quad})
    include(CPack)
endfunction()
tumblet_windows_downloads()
