# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack --preset package` (or `cpack -G DEB` in a build configured with
# TUMBLET_INSTALL_BINDIR=games) builds tumblet_<version>_<arch>.deb with the binary in
# /usr/games, the desktop file, the icons, the AppStream metadata, the man page, and the
# copyright file and changelog that Debian asks of every package.

set(CPACK_PACKAGE_NAME tumblet)
set(CPACK_PACKAGE_VENDOR "Mire-Knights")
# The maintainer: the package's, the copyright file's and the changelog's.
set(CPACK_PACKAGE_CONTACT "Tumblet maintainers <maintainers@tumblet.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block game: turn and drop the pieces to fill rows")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION [[
Mire-Knights -Tumblet- is a small falling-block game. Pieces of four cells,
in seven shapes and colours, fall into a field of 10 by 25 cells; shift them
with the arrow keys, turn them and drop them into place so that full rows
vanish and the rows above move down.

Three difficulties set how fast the pieces fall. Each piece that lands scores
10 points and each row cleared 150.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackage.cmake)
set(CPACK_TUMBLET_STRIP ${CMAKE_STRIP})
set(CPACK_TUMBLET_PROGRAM ${TUMBLET_INSTALL_BINDIR}/tumblet)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the windows ask for, and Qt's Wayland platform, so that the game runs natively on a
# Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, qt6-wayland")

if(TUMBLET_UI)
    # Debian compresses man pages and changelogs.
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/tumblet.6.gz)
    add_custom_command(
        OUTPUT ${man_page}
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/tumblet.6 > ${man_page}
        DEPENDS ${PROJECT_SOURCE_DIR}/data/tumblet.6
        COMMENT "Compressing the man page")
    configure_file(${PROJECT_SOURCE_DIR}/data/changelog changelog @ONLY)
    set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
    add_custom_command(
        OUTPUT ${changelog}
        COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${changelog}
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
        COMMENT "Compressing the changelog")
    add_custom_target(tumblet_package_docs ALL DEPENDS ${man_page} ${changelog})
    configure_file(${PROJECT_SOURCE_DIR}/data/copyright copyright @ONLY)

    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${PROJECT_SOURCE_DIR}/data/org.mireknights.Tumblet.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog}
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

include(CPack)
