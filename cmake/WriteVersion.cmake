# SPDX-License-Identifier: MIT
# Writes OUTPUT, the program's version: VERSION, and `git describe` of SOURCE_DIR when it
# is a checkout of its own (not a folder inside some other repository).
cmake_minimum_required(VERSION 3.25)
set(text "${VERSION}")
find_program(git git)
if(git)
  execute_process(COMMAND ${git} -C ${SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE top RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND ${git} -C ${SOURCE_DIR} describe --tags --always --dirty
        OUTPUT_VARIABLE described RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(status EQUAL 0 AND described)
        set(text "${VERSION} (${described})")
      endif()
    endif()
  endif()
endif()
# A tag may hold any character a C string cannot.
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Written by the build: the version of this build.
#include \"app/BuildVersion.h\"

namespace app {

const char* BuildVersion() { return \"@text@\"; }

}  // namespace app
" @ONLY)
