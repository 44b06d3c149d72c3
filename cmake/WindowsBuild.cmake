# The Windows build, cross-compiled with MinGW-w64 (the toolchain file
# cmake/mingw-w64-x86_64.cmake; scripts/windows). Until the Win32 platform
# layer exists it holds the groundwork: the resources, GoogleTest, a
# stand-in program, the tests run under Wine, and the packages.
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

# Windows 10 is the oldest the programs run on; no min and max macros.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 NOMINMAX)

# GoogleTest from Debian's source package (googletest), built here with
# the cross compiler; GoogleMock is not needed yet.
set(POTTERINKO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, cross-built for the Windows tests")
if(EXISTS ${POTTERINKO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${POTTERINKO_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
else()
  message(STATUS "GoogleTest's source is not in ${POTTERINKO_GOOGLETEST_SOURCE}: the Windows tests are left out (scripts/setup windows installs it)")
endif()

add_subdirectory(assets/windows)
add_subdirectory(tests/windows)

# The packages: the zip and the installer in package/ (scripts/windows
# copies them into dist/).
# The program they ship. The stand-in holds its place until the Win32
# platform layer builds the game: then this names the target potterinko.
set(POTTERINKO_WINDOWS_PROGRAM potterinko_standin)
find_program(MAKENSIS makensis)
find_program(ZIP zip)
if(MAKENSIS AND ZIP)
  set(package_dir ${CMAKE_BINARY_DIR}/package)
  add_custom_command(
    OUTPUT ${package_dir}/potterinko-windows-x64.zip ${package_dir}/potterinko-windows-x64-setup.exe
    COMMAND ${PROJECT_SOURCE_DIR}/assets/windows/make-package
            $<TARGET_FILE:${POTTERINKO_WINDOWS_PROGRAM}> ${PROJECT_VERSION} ${package_dir}
    DEPENDS ${POTTERINKO_WINDOWS_PROGRAM}
            assets/windows/make-package assets/windows/installer.nsi assets/windows/readme-ja.txt
            assets/back.bmp assets/pat.bmp assets/MAINICON.ico LICENSE
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
  add_custom_target(windows_package ALL
    DEPENDS ${package_dir}/potterinko-windows-x64.zip ${package_dir}/potterinko-windows-x64-setup.exe)
else()
  message(STATUS "makensis or zip not found: no Windows packages (scripts/setup windows installs them)")
endif()
