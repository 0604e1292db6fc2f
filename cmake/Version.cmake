# SPDX-License-Identifier: MIT
# The version the program reports: the project's, with `git describe` in builds from a
# checkout. Written at every build (and only changed when it changes) so that a new
# commit shows without configuring again.
set(BRICKROLL_VERSION_SOURCE ${PROJECT_BINARY_DIR}/generated/BuildVersion.cpp)
add_custom_target(brickroll_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${BRICKROLL_VERSION_SOURCE}
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${BRICKROLL_VERSION_SOURCE}
  COMMENT "Version of the build"
  VERBATIM)
target_sources(brickroll_app PRIVATE ${BRICKROLL_VERSION_SOURCE})
add_dependencies(brickroll_app brickroll_version)
