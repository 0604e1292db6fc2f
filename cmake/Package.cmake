# SPDX-License-Identifier: MIT
# The Debian package, through CPack: `cpack -G DEB` in a build configured by
# scripts/package (prefix /usr, the program in games/). Its dependencies come from the
# shared libraries the program links (dpkg-shlibdeps), besides the font it draws with.

# What Debian asks of every package's documentation folder.
set(changelog ${PROJECT_BINARY_DIR}/install/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/install
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${PROJECT_BINARY_DIR}/install/changelog
  COMMAND gzip -9 --no-name --force ${PROJECT_BINARY_DIR}/install/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(brickroll_changelog ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${changelog} DESTINATION share/doc/brickroll)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickroll)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brickroll developers")
set(CPACK_PACKAGE_CONTACT "The Brickroll developers <games@brickroll.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "roll a ball through walls of bricks")
# CPack puts the summary first and indents each line as a control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player 3D arcade game. A ball rolls along a track of brick rows,
eight cells wide. Hold to roll forward at full speed, let go to stop: a
stopped ball glides sideways onto the lane of the safe path.

Coloured walls burst apart as the ball rolls through them; black bricks and
moving or swinging hazards stop it. Every new row scores and fills the fever
meter; a full meter starts fever mode, faster and worth double points.
Levels are generated and flow into each other without a pause.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://brickroll.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: DejaVu Sans Bold, and the GL library SDL opens for the
# window (libgl1 brings Mesa's drivers with it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
include(CPack)
