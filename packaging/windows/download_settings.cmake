# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack before each Windows download is made. Every date in them is SOURCE_DATE_EPOCH,
# which, unless it is set already, is the time of the last commit, or outside a git checkout
# the date of the latest entry of the Debian changelog. The installer's name ends in "-setup".
# Where the environment names an Authenticode certificate (TUMBLET_AUTHENTICODE_CERT, which
# scripts/release sets, with the others scripts/sign-release reads), the programs are signed:
# tumblet.exe by stage.cmake, the uninstaller and the installer by makensis as it writes them.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_TUMBLET_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR epoch STREQUAL "")
        execute_process(COMMAND dpkg-parsechangelog
                                -l "${CPACK_TUMBLET_SOURCE_DIR}/packaging/debian/changelog"
                                -S Timestamp
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
if(CPACK_GENERATOR STREQUAL "NSIS")
    string(APPEND CPACK_PACKAGE_FILE_NAME "-setup")
endif()
if(NOT "$ENV{TUMBLET_AUTHENTICODE_CERT}" STREQUAL "")
    set(CPACK_TUMBLET_SIGN_PROGRAM "${CPACK_TUMBLET_SOURCE_DIR}/scripts/sign-release")
else()
    set(CPACK_TUMBLET_SIGN_PROGRAM "")
endif()
