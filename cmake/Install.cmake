# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, for the desktop game: the program, its data in
# share/brickroll/ (found from the program's folder, so the installed tree may be moved),
# the desktop entry, icons, AppStream metainfo and the manual page.

# The name the desktop knows the game by: its desktop entry, icon and metainfo.
set(BRICKROLL_APP_ID example.brickroll.Brickroll)
set(BRICKROLL_INSTALL_BINDIR bin CACHE STRING
  "Folder of the installed program under the prefix: bin, or games as Debian keeps games")
# The program finds its data at ../share/brickroll from its own folder.
if(BRICKROLL_INSTALL_BINDIR MATCHES "/|^\\.*$")
  message(FATAL_ERROR "BRICKROLL_INSTALL_BINDIR must be one folder right under the prefix (bin, games), not '${BRICKROLL_INSTALL_BINDIR}'")
endif()
set(data_dir share/brickroll)

# The icon at every hicolor size, in the build tree as it is laid out when installed.
set(icons)
foreach(size ${BRICKROLL_ICON_SIZES})
  set(png ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${BRICKROLL_APP_ID}.png)
  brickroll_icon_png(${BRICKROLL_ICON_SVG} ${size} ${png})
  list(APPEND icons ${png})
endforeach()
add_custom_target(brickroll_icons ALL DEPENDS ${icons})

# The manual page, from the program's own --help and --version with the sections of
# packaging/brickroll.h2m, compressed as manual pages are installed.
find_program(BRICKROLL_HELP2MAN help2man)
if(NOT BRICKROLL_HELP2MAN)
  message(FATAL_ERROR "help2man not found: it writes the manual page (run scripts/install-deps, or apt-get install help2man)")
endif()
set(man ${PROJECT_BINARY_DIR}/man/brickroll.6)
add_custom_command(
  OUTPUT ${man}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
  COMMAND ${BRICKROLL_HELP2MAN} --section=6 --no-info --source=Brickroll --manual="Games Manual"
          --include=${PROJECT_SOURCE_DIR}/packaging/brickroll.h2m --output=${man} $<TARGET_FILE:brickroll>
  COMMAND gzip -9 --no-name --force ${man}
  DEPENDS brickroll ${PROJECT_SOURCE_DIR}/packaging/brickroll.h2m
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(brickroll_man ALL DEPENDS ${man}.gz)

# The build tree keeps the data where the program looks for it: data/ beside the program.
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/data SYMBOLIC)
endif()

install(TARGETS brickroll RUNTIME DESTINATION ${BRICKROLL_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${data_dir} PATTERN icons EXCLUDE)
foreach(size ${BRICKROLL_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${BRICKROLL_APP_ID}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${BRICKROLL_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME ${BRICKROLL_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brickroll.metainfo.xml DESTINATION share/metainfo
  RENAME ${BRICKROLL_APP_ID}.metainfo.xml)
install(FILES ${man}.gz DESTINATION share/man/man6)

# The desktop entry names the program by its full path, which is known only when
# installing: `cmake --install --prefix` may choose another prefix than the configured one.
set(desktop_in ${PROJECT_SOURCE_DIR}/packaging/brickroll.desktop.in)
set(desktop ${PROJECT_BINARY_DIR}/install/${BRICKROLL_APP_ID}.desktop)
install(CODE "
  set(BRICKROLL_APP_ID ${BRICKROLL_APP_ID})
  set(BRICKROLL_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${BRICKROLL_INSTALL_BINDIR}/brickroll\")
  set(BRICKROLL_DESKTOP_IN ${desktop_in})
  set(BRICKROLL_DESKTOP ${desktop})
  include(${PROJECT_SOURCE_DIR}/cmake/WriteDesktopEntry.cmake)
")
install(FILES ${desktop} DESTINATION share/applications)

include(cmake/Package.cmake)
