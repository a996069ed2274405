# Install rules and the Debian package.
#
#   bin/quenthollow                               (the .deb: games/quenthollow, where Debian keeps games)
#   share/quenthollow/{img,shaders,audio,etc}     the game finds these from ../share/quenthollow
#   share/applications, share/metainfo, share/icons/hicolor/<n>x<n>/apps
#   share/man/man6/quenthollow.6.gz, share/doc/quenthollow/{copyright,changelog.gz}
#
# `cmake --install build --prefix DIR` installs; `cd build && cpack -G DEB` builds the .deb
# (dpkg-shlibdeps works out the library dependencies).
#
# Components: `game` (everything but the program and its desktop entry) goes
# everywhere; `bin` (the program in bin/, a desktop entry that finds it on the
# PATH) is a plain install's; `deb` (the program in games/, a desktop entry with
# its full path, since not every session's PATH holds /usr/games) is left out
# of a plain install and is the package's.

include(GNUInstallDirs)

set(QH_APP_ID games.quenthollow.Quenthollow)
set(QH_RELEASE_DATE 2026-12-15)
set(QH_DATA_DEST "${CMAKE_INSTALL_DATADIR}/quenthollow")
set(QH_DOC_DEST "${CMAKE_INSTALL_DATADIR}/doc/quenthollow")
set(QH_DEB_PREFIX "/usr")
set(QH_DEB_GAMES_DIR "games")

# Installing needs only the game and its generated data, never the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

configure_file("${CMAKE_SOURCE_DIR}/data/desktop/${QH_APP_ID}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/desktop/${QH_APP_ID}.metainfo.xml" @ONLY)
set(QH_EXEC quenthollow)
configure_file("${CMAKE_SOURCE_DIR}/data/desktop/${QH_APP_ID}.desktop.in"
               "${CMAKE_BINARY_DIR}/desktop/${QH_APP_ID}.desktop" @ONLY)
set(QH_EXEC "${QH_DEB_PREFIX}/${QH_DEB_GAMES_DIR}/quenthollow")
configure_file("${CMAKE_SOURCE_DIR}/data/desktop/${QH_APP_ID}.desktop.in"
               "${CMAKE_BINARY_DIR}/desktop/deb/${QH_APP_ID}.desktop" @ONLY)

# The manual page and the changelog, compressed as Debian asks: the most
# compression, and no name or time stamp in the header, so builds are identical.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file("${CMAKE_SOURCE_DIR}/data/doc/quenthollow.6.in" "${CMAKE_BINARY_DIR}/doc/src/quenthollow.6" @ONLY)
set(QH_DOCS_GZ)
foreach(doc "${CMAKE_BINARY_DIR}/doc/src/quenthollow.6" "${CMAKE_SOURCE_DIR}/data/doc/changelog")
  get_filename_component(name "${doc}" NAME)
  set(gz "${CMAKE_BINARY_DIR}/doc/${name}.gz")
  add_custom_command(OUTPUT "${gz}"
    COMMAND ${CMAKE_COMMAND} -E copy "${doc}" "${CMAKE_BINARY_DIR}/doc/${name}"
    COMMAND "${GZIP_PROGRAM}" -9nf "${CMAKE_BINARY_DIR}/doc/${name}"
    DEPENDS "${doc}"
    COMMENT "Compressing ${name}" VERBATIM)
  list(APPEND QH_DOCS_GZ "${gz}")
endforeach()
add_custom_target(docs ALL DEPENDS ${QH_DOCS_GZ})
add_dependencies(quenthollow docs)

install(TARGETS quenthollow RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT bin)
install(FILES "${CMAKE_BINARY_DIR}/desktop/${QH_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT bin)
install(TARGETS quenthollow RUNTIME DESTINATION "${QH_DEB_GAMES_DIR}" COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES "${CMAKE_BINARY_DIR}/desktop/deb/${QH_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT deb EXCLUDE_FROM_ALL)

install(DIRECTORY "${QH_STAGE}/img" "${QH_STAGE}/audio" DESTINATION "${QH_DATA_DEST}" COMPONENT game)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/shaders" DESTINATION "${QH_DATA_DEST}" COMPONENT game)
# The shipped defaults from the source tree: the staged etc/ beside a build's
# executable holds the developer's own settings and times.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/etc" DESTINATION "${QH_DATA_DEST}" COMPONENT game)
install(FILES "${CMAKE_BINARY_DIR}/desktop/${QH_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)
if(DEFINED QH_ICON_DIR)
  install(DIRECTORY "${QH_ICON_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor" COMPONENT game)
endif()
install(FILES "${CMAKE_BINARY_DIR}/doc/quenthollow.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/data/doc/copyright" "${CMAKE_BINARY_DIR}/doc/changelog.gz"
        DESTINATION "${QH_DOC_DEST}" COMPONENT game)

# ---- the .deb
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quenthollow")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quenthollow developers")
set(CPACK_PACKAGE_CONTACT "The Quenthollow developers <games@quenthollow.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game: a knight with a sword in generated dungeons")
set(CPACK_PACKAGE_DESCRIPTION "A knight with a sword fights through five generated dungeon levels of
square rooms joined by doors, then a boss room. Keyboard or gamepad.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "${QH_DEB_PREFIX}")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/"
                                 "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")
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
