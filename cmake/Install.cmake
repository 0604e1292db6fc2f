# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, for the desktop game.

# The icon at every hicolor size, in the build tree as it is laid out when installed.
set(icons)
foreach(size ${BRICKROLL_ICON_SIZES})
  set(png ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/brickroll.png)
  brickroll_icon_png(${BRICKROLL_ICON_SVG} ${size} ${png})
  list(APPEND icons ${png})
endforeach()
add_custom_target(brickroll_icons ALL DEPENDS ${icons})
