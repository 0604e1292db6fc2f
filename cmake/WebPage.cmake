# SPDX-License-Identifier: MIT
# The two WebAssembly programs: the page (index.html with index.js, .wasm and .data) and
# brickroll-node.js, the same game for node with the host's files, for black-box runs.

set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# SDL's browser audio calls two of emscripten's JavaScript helpers by name (listed in a
# file: their names start with a dollar sign). Both programs link the same renderer, which
# calls WebGL2's functions (node never opens a window, but links them all the same).
set(web_common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebLibraryFunctions.json)

# The page: WebGL2, saves in the browser's IndexedDB, data and font packed beside it
set_target_properties(brickroll PROPERTIES OUTPUT_NAME index SUFFIX .js)
target_link_options(brickroll PRIVATE ${web_common_link}
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS']"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data" "SHELL:--preload-file ${web_font}@${web_font}"
  # The icons are the page's own files, not the game's data.
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/data/icons")
set_property(TARGET brickroll APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/pre.js
  ${PROJECT_SOURCE_DIR}/data/scene.toml)
configure_file(${PROJECT_SOURCE_DIR}/src/platform/web/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)

# The command-line program under node: the host's files, the exit code of main
add_executable(brickroll-node src/app/main.cpp)
target_link_libraries(brickroll-node PRIVATE brickroll_app)
target_link_options(brickroll-node PRIVATE ${web_common_link} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
