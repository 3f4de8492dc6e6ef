# SPDX-License-Identifier: GPL-3.0-or-later
# CPack's settings, for the downloads that Debian's tools do not make; the Debian package is
# built from packaging/debian/ by scripts/package. The name, the maintainer and the description
# are the Debian packaging's, as its control file states them.
file(READ ${PROJECT_SOURCE_DIR}/packaging/debian/control control)
function(control_field field variable)
    string(REGEX MATCH "\n${field}: ([^\n]*)" found "${control}")
    set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
control_field(Package CPACK_PACKAGE_NAME)
control_field(Maintainer CPACK_PACKAGE_CONTACT)
# The summary, then the long description's lines without their leading space; " ." is a blank.
string(REGEX MATCH "\nDescription: ([^\n]*)\n(( [^\n]*\n)*)" found "${control}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) \\.\n" "\\1\n" description "${CMAKE_MATCH_2}")
string(REGEX REPLACE "(^|\n) " "\\1" description "${description}")
string(STRIP "${description}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_VENDOR "Mire-Knights")

include(CPack)
