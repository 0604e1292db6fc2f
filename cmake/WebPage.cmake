# SPDX-License-Identifier: MIT
# The two WebAssembly programs: the page (index.html with index.js, .wasm and .data) and
# brickroll-node.js, the same game for node with the host's files, for black-box runs.

set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# SDL's browser audio calls two of emscripten's JavaScript helpers by name (listed in a
# file: their names start with a dollar sign). Both programs link the same renderer, which
# calls WebGL2's functions (node never opens a window, but links them all the same).
set(web_common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebLibraryFunctions.json)

# The page's font: the game's font cut to the characters the game draws, after a check that
# every text of the scene data and of the code is among them (scripts/web-font).
find_program(BRICKROLL_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(web_font_cut ${PROJECT_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/data/*.toml)
add_custom_command(OUTPUT ${web_font_cut}
  COMMAND ${BRICKROLL_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/web-font ${web_font} ${web_font_cut}
    ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/src
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-font ${web_font} ${web_texts}
  COMMENT "Cutting the font to the texts the game shows"
  VERBATIM)
add_custom_target(brickroll_web_font DEPENDS ${web_font_cut})

# The page: WebGL2, saves in the browser's IndexedDB, the scene data and the font packed beside it
set_target_properties(brickroll PROPERTIES OUTPUT_NAME index SUFFIX .js)
target_link_options(brickroll PRIVATE ${web_common_link}
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS']"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/scene.toml@/data/scene.toml"
  "SHELL:--preload-file ${web_font_cut}@${web_font}")
set_property(TARGET brickroll APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/pre.js
  ${PROJECT_SOURCE_DIR}/data/scene.toml ${web_font_cut})
add_dependencies(brickroll brickroll_web_font)

# What the page needs besides the program: its icons, rendered from the game's icon
set(web_icons)
foreach(icon "brickroll;192;icon-192.png" "brickroll;512;icon-512.png" "brickroll-maskable;192;maskable-192.png"
             "brickroll-maskable;512;maskable-512.png" "brickroll-maskable;180;apple-touch-icon.png"
             "brickroll;32;favicon-32.png")
  list(GET icon 0 svg)
  list(GET icon 1 size)
  list(GET icon 2 name)
  brickroll_icon_png(${PROJECT_SOURCE_DIR}/data/icons/${svg}.svg ${size} ${PROJECT_BINARY_DIR}/icons/${name})
  list(APPEND web_icons ${PROJECT_BINARY_DIR}/icons/${name})
endforeach()
# The page itself, its service worker, manifest and privacy page, each file with its
# precompressed .br and .gz beside it (scripts/web-page); run after every build of the game.
set(web_page_sources index.html sw.js manifest.webmanifest privacy.html)
list(TRANSFORM web_page_sources PREPEND ${PROJECT_SOURCE_DIR}/src/platform/web/)
add_custom_target(brickroll_web_page ALL
  COMMAND ${BRICKROLL_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/web-page ${PROJECT_SOURCE_DIR}/src/platform/web
    ${PROJECT_BINARY_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web-page ${web_page_sources} ${web_icons}
  COMMENT "The page: index.html, service worker, manifest, compressed files"
  VERBATIM)
add_dependencies(brickroll_web_page brickroll)

# The command-line program under node: the host's files, the exit code of main
add_executable(brickroll-node src/app/main.cpp)
target_link_libraries(brickroll-node PRIVATE brickroll_app)
target_link_options(brickroll-node PRIVATE ${web_common_link} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
