# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread).
# NUDAX_WINDOWS_PREFIXES (a list) names where the libraries built for Windows were installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{NUDAX_WINDOWS_PREFIXES} ${NUDAX_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests and checks of what was built run it under wine.
find_program(NUDAX_WINE wine)
if(NUDAX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NUDAX_WINE})
endif()
