# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows player's downloads, which `cpack --preset windows` makes from the `windows` build
# in its build folder: tumblet-<version>-win64.zip, the game in one folder that runs wherever it
# is unpacked, and tumblet-<version>-win64-setup.exe, which installs that folder for the current
# user with a Start-menu shortcut and an entry in the installed apps. Both hold tumblet.exe, the
# Qt libraries and plugins it loads and MinGW's runtime, stripped, and the licence and a short
# read-me. Two builds of one commit give the same bytes: no binary carries a date or a build
# folder's path, and packaging/windows/ fixes every date, mode and order in the downloads.
# Included once the folders have made the program and its install rules, which put it in one
# folder with what it loads (app/, cmake/WindowsRuntime.cmake): the downloads hold what
# `cmake --install` gives, and the build's options make the bytes the same (CMakeLists.txt).

function(tumblet_windows_downloads)
    set(windows_packaging ${PROJECT_SOURCE_DIR}/packaging/windows)
    # Text files with Windows' line ends, for Notepad and the installer's licence page.
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
    string(REPLACE "\n" "\r\n" licence "${licence}")
    set(licence_file ${PROJECT_BINARY_DIR}/download/LICENSE.txt)
    file(WRITE ${licence_file} "${licence}")
    set(readme_file ${PROJECT_BINARY_DIR}/download/README.txt)
    configure_file(${windows_packaging}/README.txt.in ${readme_file} @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${licence_file} ${readme_file} DESTINATION .)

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
    set(CPACK_RESOURCE_FILE_LICENSE ${licence_file})
    set(CPACK_MODULE_PATH ${windows_packaging})
    set(CPACK_PROJECT_CONFIG_FILE ${windows_packaging}/download_settings.cmake)
    set(CPACK_PRE_BUILD_SCRIPTS ${windows_packaging}/stage.cmake)
    set(CPACK_POST_BUILD_SCRIPTS ${windows_packaging}/zip.cmake)
    set(CPACK_TUMBLET_SOURCE_DIR ${PROJECT_SOURCE_DIR})
    set(CPACK_TUMBLET_LICENSE ${licence_file})
    # The program's own icon (app/ draws it), for the installer and the uninstaller.
    get_target_property(CPACK_TUMBLET_ICON tumblet TUMBLET_ICON)
    set(CPACK_TUMBLET_VERSION_QUAD ${version_quad})
    include(CPack)
endfunction()
tumblet_windows_downloads()
