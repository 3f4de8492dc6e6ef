# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's releases, read from NEWS.md, their one home: each release's section is headed
# "## VERSION (YYYY-MM-DD)", newest first.
#
#   tumblet_read_releases(NEWS_FILE)
# sets TUMBLET_RELEASE_DATE, the newest release's date, and TUMBLET_RELEASES, the AppStream
# <release/> lines of every release, newest first, in the caller's scope. Ends the configure
# where a section's heading is not in that form. Changing NEWS.md configures the build again.
function(tumblet_read_releases news_file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news_file})
    file(STRINGS ${news_file} headings REGEX "^## ")
    set(releases "")
    set(newest_date "")
    set(version "([0-9]+(\\.[0-9]+)*)")
    set(date "([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])")
    foreach(heading IN LISTS headings)
        if(NOT heading MATCHES "^## ${version} \\(${date}\\)$")
            message(FATAL_ERROR "${news_file}: \"${heading}\" is not \"## VERSION (YYYY-MM-DD)\"")
        endif()
        if(NOT releases STREQUAL "")
            string(APPEND releases "\n    ")
        else()
            set(newest_date ${CMAKE_MATCH_3})
        endif()
        string(APPEND releases "<release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_3}\"/>")
    endforeach()
    if(releases STREQUAL "")
        message(FATAL_ERROR "${news_file} holds no release")
    endif()
    set(TUMBLET_RELEASES "${releases}" PARENT_SCOPE)
    set(TUMBLET_RELEASE_DATE ${newest_date} PARENT_SCOPE)
endfunction()
