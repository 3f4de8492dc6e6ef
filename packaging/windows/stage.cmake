# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged folder of each Windows download, before it is packed. Where the
# downloads are signed (download_settings.cmake), it signs tumblet.exe. Every file and folder
# gets the time SOURCE_DATE_EPOCH and a fixed mode, programs and libraries 0755, the rest 0644,
# whatever the umask and the hour of the build. For the installer it writes the lists of what
# to install and what to remove, sorted, since the order of a folder's entries on disk is not
# fixed.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: download_settings.cmake sets it")
endif()
set(staged ${CPACK_TEMPORARY_DIRECTORY})
# Signed before the dates are set, and after the install's strip, which would undo it.
if(CPACK_TUMBLET_SIGN_PROGRAM)
    execute_process(COMMAND ${CPACK_TUMBLET_SIGN_PROGRAM} authenticode ${staged}/tumblet.exe
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staged} ${staged}/*)
list(SORT files)

file(CHMOD_RECURSE ${staged}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
foreach(file IN LISTS files)
    if(file MATCHES "\\.(exe|dll)$")
        file(CHMOD ${staged}/${file}
             PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
# A zip's dates go in steps of 2 s, and zip rounds an odd second up, which can pass into the next
# minute: the files are dated the even second at or before SOURCE_DATE_EPOCH.
math(EXPR stamp "$ENV{SOURCE_DATE_EPOCH} / 2 * 2")
execute_process(COMMAND find ${staged} -exec touch -h -d @${stamp} {} +
                COMMAND_ERROR_IS_FATAL ANY)

if(NOT CPACK_GENERATOR STREQUAL "NSIS")
    return()
endif()

# A path inside the installed folder as NSIS writes it, with "$" doubled.
function(nsis_path relative variable)
    string(REPLACE "/" "\\" path "$INSTDIR/${relative}")
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "$$INSTDIR" "$INSTDIR" path "${path}")
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

set(install_lines "!macro TUMBLET_INSTALL_FILES\n")
set(remove_lines "!macro TUMBLET_REMOVE_FILES\n")
set(folders "")
set(current_folder "none")
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    if(NOT folder STREQUAL current_folder)
        nsis_path("${folder}" target)
        string(REGEX REPLACE "\\\\$" "" target "${target}")
        string(APPEND install_lines "  SetOutPath \"${target}\"\n")
        set(current_folder "${folder}")
        if(NOT folder STREQUAL "")
            list(APPEND folders "${folder}")
        endif()
    endif()
    string(APPEND install_lines "  File \"${staged}/${file}\"\n")
    nsis_path("${file}" target)
    string(APPEND remove_lines "  Delete \"${target}\"\n")
endforeach()
# Parent folders of nested ones too, and the deepest first.
foreach(folder IN LISTS folders)
    get_filename_component(parent "${folder}" DIRECTORY)
    while(NOT parent STREQUAL "")
        list(APPEND folders "${parent}")
        get_filename_component(parent "${parent}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
    nsis_path("${folder}" target)
    string(APPEND remove_lines "  RMDir \"${target}\"\n")
endforeach()
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/tumblet-files.nsh
     "${install_lines}!macroend\n${remove_lines}!macroend\n")
