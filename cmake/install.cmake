# Install rules and the Debian package.
#
#   bin/quenthollow
#   share/quenthollow/{img,shaders,audio,etc}     the game finds these from ../share/quenthollow
#   share/applications, share/metainfo, share/icons/hicolor/<n>x<n>/apps
#
# `cmake --install build --prefix DIR` installs; `cpack --config build/CPackConfig.cmake`
# builds the .deb (dpkg-shlibdeps works out the library dependencies).

include(GNUInstallDirs)

set(QH_APP_ID games.quenthollow.Quenthollow)
set(QH_RELEASE_DATE 2026-12-15)
set(QH_DATA_DEST "${CMAKE_INSTALL_DATADIR}/quenthollow")

# Installing needs only the game and its generated data, never the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

configure_file("${CMAKE_SOURCE_DIR}/data/desktop/${QH_APP_ID}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/desktop/${QH_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS quenthollow RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${QH_STAGE}/img" "${QH_STAGE}/audio" DESTINATION "${QH_DATA_DEST}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/shaders" DESTINATION "${QH_DATA_DEST}")
# The shipped defaults from the source tree: the staged etc/ beside a build's
# executable holds the developer's own settings and times.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/etc" DESTINATION "${QH_DATA_DEST}")
install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/${QH_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/desktop/${QH_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
if(DEFINED QH_ICON_DIR)
  install(DIRECTORY "${QH_ICON_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
endif()

# ---- the .deb
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quenthollow")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quenthollow developers")
set(CPACK_PACKAGE_CONTACT "The Quenthollow developers <games@quenthollow.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game: a knight with a sword in generated dungeons")
set(CPACK_PACKAGE_DESCRIPTION "A knight with a sword fights through five generated dungeon levels of
square rooms joined by doors, then a boss room. Keyboard or gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quenthollow.games")
# The shared libraries the executable links (SDL2, libGL, ALSA, libc...) come
# from dpkg-shlibdeps; the Mesa GL drivers are loaded at run time, so only recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL itself at run time, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
