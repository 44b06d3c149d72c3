# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (scripts/setup
# windows installs it):
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
#
# The posix thread flavour of the compilers: with GCC 12 only it has
# std::thread, std::mutex and std::condition_variable (the win32 flavour
# lacks them). Its one runtime library, winpthread, is linked in statically
# like libstdc++ and libgcc, so the program needs no DLL beside it: every
# DLL it imports ships with Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only, programs (the
# code generators of the build) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes libstdc++, libgcc and winpthread from their archives. A
# program's entry point stays WinMain or main (no -municode); GUI programs
# add -mwindows themselves (WIN32 in add_executable does it).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
