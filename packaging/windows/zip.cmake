# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the downloads it has made. CPack's zip lists a folder's files in the order the
# disk gives them and records the builder's user and group ids and the local time, so the zip
# is written again from the staged folder: its files in sorted order, each dated
# SOURCE_DATE_EPOCH (stage.cmake set it) in UTC, with no extra fields (-X), the folder's name
# leading every path.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
    return()
endif()
find_program(zip_program zip REQUIRED)
get_filename_component(top ${CPACK_TEMPORARY_DIRECTORY} NAME)
get_filename_component(parent ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${parent} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT files)
list(JOIN files "\n" names)
set(names_file ${parent}/${top}.names)
file(WRITE ${names_file} "${names}\n")
# A zip's dates are local times: these are UTC's.
set(ENV{TZ} UTC0)
foreach(archive IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE ${archive})
    execute_process(COMMAND ${zip_program} -X -D -9 -q ${archive} -@
                    INPUT_FILE ${names_file} WORKING_DIRECTORY ${parent}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
