# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time, after the game's other install rules: every program and library they
# installed, and nothing else the folder may hold, is stripped of its symbols, which MinGW's
# libraries come with (libstdc++ alone is 23 MB). CMake lists what its rules installed so far in
# CMAKE_INSTALL_MANIFEST_FILES, without DESTDIR. strip stamps the time into each binary it
# writes, unless SOURCE_DATE_EPOCH says which: 0 leaves no date at all, as the linker leaves ours
# (--no-insert-timestamp).
set(binaries ${CMAKE_INSTALL_MANIFEST_FILES})
list(FILTER binaries INCLUDE REGEX "\\.(exe|dll)$")
foreach(binary IN LISTS binaries)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                            "${TUMBLET_STRIP}" --strip-unneeded "$ENV{DESTDIR}${binary}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
