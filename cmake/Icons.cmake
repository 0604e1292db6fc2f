# SPDX-License-Identifier: MIT
# The game's icon as PNG files, rendered from data/icons/*.svg at build time with
# rsvg-convert (librsvg2-bin, installed by scripts/install-deps).

find_program(BRICKROLL_RSVG_CONVERT rsvg-convert)
if(NOT BRICKROLL_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: it renders the icons (run scripts/install-deps, or apt-get install librsvg2-bin)")
endif()

set(BRICKROLL_ICON_SVG ${PROJECT_SOURCE_DIR}/data/icons/brickroll.svg)
set(BRICKROLL_ICON_MASKABLE_SVG ${PROJECT_SOURCE_DIR}/data/icons/brickroll-maskable.svg)
# The sizes of the desktop's hicolor theme that the game ships, in pixels.
set(BRICKROLL_ICON_SIZES 48 64 128 256 512)

# Adds a rule that renders `svg` as a square PNG of `size` pixels at `out`; the file is
# made when a target depends on it.
function(brickroll_icon_png svg size out)
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${BRICKROLL_RSVG_CONVERT} --width=${size} --height=${size} --output=${out} ${svg}
    DEPENDS ${svg}
    COMMENT "Rendering ${out}"
    VERBATIM)
endfunction()
