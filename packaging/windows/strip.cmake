# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time into the game's Windows folder, once everything is in it: every program
# and library there is stripped of its symbols, which MinGW's libraries come with (libstdc++
# alone is 23 MB). strip stamps the time into each binary it writes, unless SOURCE_DATE_EPOCH
# says which: 0 leaves no date at all, as the linker leaves ours (--no-insert-timestamp).
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB_RECURSE binaries "${folder}/*.exe" "${folder}/*.dll")
foreach(binary IN LISTS binaries)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                            "${TUMBLET_STRIP}" --strip-unneeded "${binary}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
