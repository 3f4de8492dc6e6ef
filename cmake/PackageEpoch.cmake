# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack before it packs: the package's timestamps (the ar members', gzip's and every tar
# entry's) are SOURCE_DATE_EPOCH, which, unless it is set already, is the time of the last
# commit, or outside a git checkout the date of the latest changelog entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_TUMBLET_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR epoch STREQUAL "")
        execute_process(COMMAND dpkg-parsechangelog -l "${CPACK_TUMBLET_DEBIAN_DIR}/changelog"
                                -S Timestamp
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
