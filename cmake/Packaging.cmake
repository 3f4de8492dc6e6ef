# SPDX-License-Identifier: GPL-3.0-or-later
# The settings of our own Debian package, which `cpack --preset package` builds from the
# `package` preset as tumblet_<version>_<arch>.deb: what `cmake --install` lays out under /usr,
# with the binary in /usr/games, and the copyright file and changelog of packaging/debian/,
# which only the package ships. Two builds of one commit give the same bytes (see
# PackageEpoch.cmake, StagePackage.cmake and PackageMembers.cmake).
set(debian_dir ${PROJECT_SOURCE_DIR}/packaging/debian)

# Debian's build flags (hardening among them), asked of dpkg-buildflags as a Debian build does.
# CMake reads no CPPFLAGS, so they go with the compiler's flags, as debhelper passes them.
option(TUMBLET_DEBIAN_BUILDFLAGS "Build with the flags of dpkg-buildflags" OFF)
if(TUMBLET_DEBIAN_BUILDFLAGS)
    # All of Debian's hardening, as packaging/debian/rules asks, unless the caller chose.
    set(maint_options hardening=+all)
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    endif()
    foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${maint_options}
                                dpkg-buildflags --get ${kind}
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    # dpkg-buildflags maps the source folder's path out of the binary; the build folder's goes
    # too, so that two build folders give the same program.
    string(APPEND CMAKE_CXX_FLAGS " ${debian_CXXFLAGS} ${debian_CPPFLAGS}"
           " -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
endif()

# The name, the maintainer, the section, the description and the recommended packages are the
# Debian packaging's, as its control file states them.
file(READ ${debian_dir}/control control)
function(control_field field variable)
    string(REGEX MATCH "\n${field}: ([^\n]*)" found "${control}")
    set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
control_field(Package CPACK_PACKAGE_NAME)
control_field(Maintainer CPACK_PACKAGE_CONTACT)
control_field(Section CPACK_DEBIAN_PACKAGE_SECTION)
control_field(Priority CPACK_DEBIAN_PACKAGE_PRIORITY)
# The font the windows ask for, and Qt's Wayland platform.
control_field(Recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)
# The summary, then the long description's lines without their leading space; " ." is a blank.
string(REGEX MATCH "\nDescription: ([^\n]*)\n(( [^\n]*\n)*)" found "${control}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) \\.\n" "\\1\n" description "${CMAKE_MATCH_2}")
string(REGEX REPLACE "(^|\n) " "\\1" description "${description}")
string(STRIP "${description}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_VENDOR "Mire-Knights")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageEpoch.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StagePackage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageMembers.cmake)
set(CPACK_TUMBLET_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TUMBLET_DEBIAN_DIR ${debian_dir})
set(CPACK_TUMBLET_STRIP ${CMAKE_STRIP})
set(CPACK_TUMBLET_PROGRAM ${CMAKE_INSTALL_BINDIR}/tumblet)
set(CPACK_TUMBLET_DOCDIR ${CMAKE_INSTALL_DOCDIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
