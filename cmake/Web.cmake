# SPDX-License-Identifier: MIT
# The WebAssembly build's libraries: Bullet, SDL2 (and SDL2_mixer where its source is
# there) compiled from their Debian source trees as static libraries, and the header-only
# libraries taken from the system's include folder through a folder of links of their
# own, so that the compiler never sees the host's C library headers.
# scripts/web-build fetches the sources into BRICKROLL_WEB_SOURCES.

set(BRICKROLL_WEB_SOURCES ${PROJECT_SOURCE_DIR}/build/web-deps/src CACHE PATH "Folder of the unpacked Debian source trees")
set(BRICKROLL_BULLET_SOURCE ${BRICKROLL_WEB_SOURCES}/bullet-3.24+dfsg CACHE PATH "Bullet 3.24 source tree")
set(BRICKROLL_SDL_SOURCE ${BRICKROLL_WEB_SOURCES}/libsdl2-2.26.5+dfsg CACHE PATH "SDL 2.26 source tree")
set(BRICKROLL_MIXER_SOURCE ${BRICKROLL_WEB_SOURCES}/libsdl2-mixer-2.6.2+dfsg CACHE PATH "SDL_mixer 2.6 source tree")
foreach(tree BRICKROLL_BULLET_SOURCE BRICKROLL_SDL_SOURCE BRICKROLL_MIXER_SOURCE)
  if(NOT EXISTS ${${tree}})
    message(FATAL_ERROR "${tree}: no source tree at ${${tree}}; scripts/web-build fetches it")
  endif()
endforeach()

# Exceptions as WebAssembly's own, everywhere (the game's error paths throw).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Header-only libraries
set(web_headers ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm toml++ spdlog fmt CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing; scripts/install-deps installs it")
  endif()
  if(NOT EXISTS ${web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(brickroll_web_headers INTERFACE)
target_include_directories(brickroll_web_headers SYSTEM INTERFACE ${web_headers})
target_compile_definitions(brickroll_web_headers INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY
  TOML_HEADER_ONLY=1)
add_library(glm::glm ALIAS brickroll_web_headers)
add_library(tomlplusplus::tomlplusplus ALIAS brickroll_web_headers)
add_library(spdlog::spdlog ALIAS brickroll_web_headers)
add_library(CLI11::CLI11 ALIAS brickroll_web_headers)
set(BRICKROLL_STB_INCLUDE ${web_headers}/stb CACHE PATH "Folder of the stb headers")

# Bullet: the three libraries the game links natively, one target
file(GLOB_RECURSE bullet_srcs CONFIGURE_DEPENDS
  ${BRICKROLL_BULLET_SOURCE}/src/LinearMath/*.cpp
  ${BRICKROLL_BULLET_SOURCE}/src/BulletCollision/*.cpp
  ${BRICKROLL_BULLET_SOURCE}/src/BulletDynamics/*.cpp)
add_library(brickroll_web_bullet STATIC ${bullet_srcs})
target_include_directories(brickroll_web_bullet SYSTEM PUBLIC ${BRICKROLL_BULLET_SOURCE}/src)
target_compile_options(brickroll_web_bullet PRIVATE -O2 -w)
add_library(PkgConfig::BULLET ALIAS brickroll_web_bullet)

# SDL2: the emscripten drivers and the generic parts, as SDL's own build picks them
set(sdl ${BRICKROLL_SDL_SOURCE}/src)
file(GLOB sdl_srcs CONFIGURE_DEPENDS
  ${sdl}/*.c ${sdl}/atomic/*.c ${sdl}/audio/*.c ${sdl}/audio/emscripten/*.c ${sdl}/audio/dummy/*.c
  ${sdl}/audio/disk/*.c ${sdl}/cpuinfo/*.c ${sdl}/dynapi/*.c ${sdl}/events/*.c ${sdl}/file/*.c
  ${sdl}/filesystem/emscripten/*.c ${sdl}/haptic/*.c ${sdl}/haptic/dummy/*.c ${sdl}/joystick/*.c
  ${sdl}/joystick/emscripten/*.c ${sdl}/joystick/virtual/*.c ${sdl}/libm/*.c ${sdl}/loadso/dlopen/*.c
  ${sdl}/locale/*.c ${sdl}/locale/emscripten/*.c ${sdl}/misc/*.c ${sdl}/misc/emscripten/*.c
  ${sdl}/power/*.c ${sdl}/power/emscripten/*.c ${sdl}/render/*.c ${sdl}/render/software/*.c
  ${sdl}/render/opengles2/*.c ${sdl}/sensor/*.c ${sdl}/sensor/dummy/*.c ${sdl}/stdlib/*.c
  ${sdl}/thread/*.c ${sdl}/thread/pthread/*.c ${sdl}/timer/*.c ${sdl}/timer/unix/*.c
  ${sdl}/video/*.c ${sdl}/video/emscripten/*.c ${sdl}/video/yuv2rgb/*.c)
add_library(brickroll_web_sdl STATIC ${sdl_srcs})
target_include_directories(brickroll_web_sdl PUBLIC ${BRICKROLL_SDL_SOURCE}/include)
target_include_directories(brickroll_web_sdl PRIVATE ${sdl})
target_compile_options(brickroll_web_sdl PRIVATE -O2 -w)
add_library(SDL2::SDL2 ALIAS brickroll_web_sdl)

# SDL2_mixer: the mixer alone; the game makes its own sounds, so no music decoder is built
set(mixer ${BRICKROLL_MIXER_SOURCE}/src)
file(GLOB mixer_srcs CONFIGURE_DEPENDS ${mixer}/*.c ${mixer}/codecs/load_*.c ${mixer}/codecs/music_wav.c
  ${mixer}/codecs/mp3utils.c)
add_library(brickroll_web_mixer STATIC ${mixer_srcs})
target_include_directories(brickroll_web_mixer PUBLIC ${BRICKROLL_MIXER_SOURCE}/include)
target_include_directories(brickroll_web_mixer PRIVATE ${mixer} ${mixer}/codecs)
target_compile_definitions(brickroll_web_mixer PRIVATE MUSIC_WAV)
target_compile_options(brickroll_web_mixer PRIVATE -O2 -w)
target_link_libraries(brickroll_web_mixer PUBLIC brickroll_web_sdl)
add_library(PkgConfig::SDL2_MIXER ALIAS brickroll_web_mixer)

# WebGL2 comes from the browser; nothing to link at build time.
add_library(brickroll_web_gl INTERFACE)
add_library(OpenGL::GL ALIAS brickroll_web_gl)
