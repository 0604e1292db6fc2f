# SPDX-License-Identifier: MIT
# Writes BRICKROLL_DESKTOP, the desktop entry, from BRICKROLL_DESKTOP_IN with the program
# at BRICKROLL_PROGRAM; run while installing, when the prefix is known.
set(exec "${BRICKROLL_PROGRAM}")
if(exec MATCHES "[\"`$\\\\%]")
  message(FATAL_ERROR "the desktop entry cannot name a program whose path holds \" ` $ \\ or %: ${exec}; install under another prefix")
endif()
# A path with spaces is quoted for the entry's Exec key.
if(exec MATCHES " ")
  set(exec "\"${exec}\"")
endif()
set(BRICKROLL_DESKTOP_EXEC "${exec}")
configure_file(${BRICKROLL_DESKTOP_IN} ${BRICKROLL_DESKTOP} @ONLY)
