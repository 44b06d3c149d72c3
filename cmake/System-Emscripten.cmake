# The browser build, with emscripten (emcmake cmake; scripts/web). Nothing
# waits in the program: C++ exceptions are wasm's own, which node 18 and
# later and Chromium run. -O2: -Os makes the program no smaller and several
# times slower.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)

# GoogleTest from Debian's source package (googletest), built here with
# emscripten for the tests the browser and node run.
set(POTTERINKO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for the browser's tests")
if(EXISTS ${POTTERINKO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${POTTERINKO_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
  set(GTest_FOUND TRUE)
endif()
