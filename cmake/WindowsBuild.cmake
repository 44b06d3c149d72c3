# The Windows build, cross-compiled with MinGW-w64 (the toolchain file
# cmake/mingw-w64-x86_64.cmake; scripts/windows): what it needs before the
# game and the platform are built (the resources, GoogleTest, the Windows
# tests' own programs). The packages follow the program
# (cmake/WindowsPackages.cmake).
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

add_subdirectory(assets/windows)
add_subdirectory(tests/windows)

# The program, and the tests that show its windows, read their pictures
# from their working folder and load the bundled fonts from beside
# themselves: the folder of programs holds them, as the zip's folder does.
foreach(file ${PROJECT_SOURCE_DIR}/assets/back.bmp ${PROJECT_SOURCE_DIR}/assets/pat.bmp
             /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
             /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf)
  if(EXISTS ${file})
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name} COPYONLY)
  endif()
endforeach()

