# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack --preset package` (or `cpack -G DEB` in a build configured with
# TUMBLET_INSTALL_BINDIR=games) builds tumblet_<version>_<arch>.deb with the binary in
# /usr/games, the desktop file, the icons, the AppStream metadata and the man page.

if(TUMBLET_UI)
    # Debian compresses man pages.
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/tumblet.6.gz)
    add_custom_command(
        OUTPUT ${man_page}
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/tumblet.6 > ${man_page}
        DEPENDS ${PROJECT_SOURCE_DIR}/data/tumblet.6
        COMMENT "Compressing the man page")
    add_custom_target(tumblet_man_page ALL DEPENDS ${man_page})
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${PROJECT_SOURCE_DIR}/data/org.mireknights.Tumblet.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_PACKAGE_NAME tumblet)
set(CPACK_PACKAGE_VENDOR "Mire-Knights")
set(CPACK_PACKAGE_CONTACT "Mire-Knights Tumblet developers <tumblet@mireknights.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block game: turn and drop the pieces to fill rows")
set(CPACK_PACKAGE_DESCRIPTION
    "Mire-Knights -Tumblet- is a small falling-block game. Pieces of four cells, in seven \
shapes and colours, fall into a field of 10 by 25 cells; steer them into place so that full \
rows vanish. Three difficulties set how fast they fall.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the windows ask for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-comic-neue)

include(CPack)
