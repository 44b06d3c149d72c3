# The Windows build, cross-compiled with MinGW-w64 (the toolchain file
# cmake/mingw-w64-x86_64.cmake; scripts/windows): what every target needs
# before the game and the platform are built, and GoogleTest. The Win32
# backend (platform/win32/) builds the rest.
#
# Every program lands in bin/ of the build folder, where the Linux build's
# Windows tests (cmake/WindowsTests.cmake) find them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The options given above are the compilers'; windres takes none of them.
get_directory_property(compiler_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
foreach(option IN LISTS compiler_options)
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:${option}>)
endforeach()

# Windows 10 is the oldest the programs run on; no min and max macros; the
# wide functions and resources throughout.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 NOMINMAX UNICODE _UNICODE)

# GoogleTest from Debian's source package (googletest), built here with
# the cross compiler; GoogleMock is not needed yet.
set(POTTERINKO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, cross-built for the Windows tests")
if(EXISTS ${POTTERINKO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${POTTERINKO_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
  set(GTest_FOUND TRUE)
else()
  message(STATUS "GoogleTest's source is not in ${POTTERINKO_GOOGLETEST_SOURCE}: the Windows tests are left out (scripts/setup windows installs it)")
endif()
