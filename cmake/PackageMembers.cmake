# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the package it has made: CPack gives the members of the .deb's ar archive
# (debian-binary, control.tar.gz, data.tar.gz) the modes the umask gave the files it packed, so
# each member's header is set to 0644 here. An ar archive is "!<arch>\n", then for each member
# a header of 60 characters, its mode in octal at column 40 and its size at column 48, and the
# member's data, padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE ${package} package_size)
    set(offset 8)
    while(offset LESS package_size)
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_offset "${offset} + 40")
        execute_process(
            COMMAND printf "%-8s" 100644
            COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
