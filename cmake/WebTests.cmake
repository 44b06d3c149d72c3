# The browser build inside the Linux one: built with emscripten into web/
# of this build folder whenever this build is built, and tested by node and
# headless Chromium in tests named web_*. Left out, with one line saying
# why, when a tool is missing (scripts/setup web installs them all), in the
# sanitizer build and with -DPOTTERINKO_WEB=OFF. platform/web/CMakeLists.txt
# includes this with the tests only, so a build of the game alone never
# builds for the browser.
option(POTTERINKO_WEB "Build for the browser and run its tests in node and Chromium" ON)
if(POTTERINKO_SANITIZE OR NOT POTTERINKO_WEB)
  return()
endif()

set(web_tools_missing)
find_program(web_tool_emcmake emcmake)
find_program(web_tool_node node)
find_program(web_tool_chromium NAMES chromium chromium-browser)
foreach(tool emcmake node chromium)
  if(NOT web_tool_${tool})
    list(APPEND web_tools_missing ${tool})
  endif()
endforeach()
# The faces are made with fontTools and brotli by Debian's Python
# (make-fonts runs /usr/bin/python3).
execute_process(COMMAND /usr/bin/python3 -c "import fontTools.subset, brotli"
                RESULT_VARIABLE web_python_modules OUTPUT_QUIET ERROR_QUIET)
if(NOT web_python_modules EQUAL 0)
  list(APPEND web_tools_missing "Python's fontTools and brotli")
endif()
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/web/node_modules/puppeteer-core OR
   NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/web/node_modules/eslint)
  list(APPEND web_tools_missing "puppeteer-core and eslint (npm ci in tests/web)")
endif()
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  list(APPEND web_tools_missing "GoogleTest's source")
endif()
if(web_tools_missing)
  list(JOIN web_tools_missing ", " web_tools_missing)
  message(STATUS "The browser build and its tests are left out: ${web_tools_missing} not found (scripts/setup web installs them)")
  return()
endif()

# emcc runs its own tools with node, which finds Debian's modules only
# where they lie.
cmake_language(DEFER CALL check_test_labels)
include(ExternalProject)
set(web_build ${PROJECT_BINARY_DIR}/web)
set(web_environment ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${web_build}
  CONFIGURE_COMMAND ${web_environment} ${web_tool_emcmake} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                    -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${web_environment} ${CMAKE_COMMAND} --build <BINARY_DIR>
  # Built every time, so a changed source is never missed; with nothing
  # changed it takes a few seconds.
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

set(web_tests ${PROJECT_SOURCE_DIR}/tests/web)
add_dependencies(test_programs web)
# The rules on the browser's C++ runtime, windowless, in node.
add_test(NAME web_rules_tests COMMAND ${web_tool_node} --no-experimental-fetch ${web_build}/tests/potterinko_rules_tests.js)
# The full soak runs natively; a tenth of it here.
set_tests_properties(web_rules_tests PROPERTIES ENVIRONMENT POTTERINKO_SOAK_GAMES=200)
# The portable and the window tests on the web backend, in Chromium; the
# picture, pixel for pixel the core's, again at other device pixel ratios.
add_test(NAME web_window_tests COMMAND ${web_tool_node} ${web_tests}/run-window-tests.js ${web_build}/window-tests)
foreach(ratio 1.5 2 3)
  add_test(NAME web_window_tests_dpr_${ratio}
    COMMAND ${web_tool_node} ${web_tests}/run-window-tests.js ${web_build}/window-tests --dpr ${ratio}
            --env POTTERINKO_EXPECTED_SCALE=${ratio} -- --gtest_filter=ScaledScreenTest.*)
endforeach()
# The assembled site served on 127.0.0.1 and played from outside, as a
# player plays it: the mouse, the keyboard, a phone's touch screen, the
# network gone, files missing.
add_test(NAME web_page COMMAND ${web_tool_node} ${web_tests}/page-test.js ${web_build}/site)
# The site as Chromium offers to install it: the manifest as its install
# dialog reads it, its verdict, the page's description, and the installed
# page opening offline.
add_test(NAME web_install COMMAND ${web_tool_node} ${web_tests}/install-test.js ${web_build}/site)
# The game's program and site hold no test code.
add_test(NAME web_program_has_no_test_seam COMMAND ${web_tests}/program-has-no-test-seam ${web_build})
# The JavaScript keeps its written style (ESLint, pinned beside puppeteer).
add_test(NAME javascript_style_is_kept COMMAND ${PROJECT_SOURCE_DIR}/tests/check-javascript ${PROJECT_SOURCE_DIR} --self-test)
set_tests_properties(web_rules_tests web_window_tests web_window_tests_dpr_1.5 web_window_tests_dpr_2
                     web_window_tests_dpr_3 web_page web_install web_program_has_no_test_seam javascript_style_is_kept
  PROPERTIES TIMEOUT 900 LABELS web)

# The install dialog's screenshots (platform/web/screenshots), taken anew
# from this build's site in headless Chromium; committed, like the art.
add_custom_target(web_screenshots
  COMMAND ${web_tool_node} ${PROJECT_SOURCE_DIR}/platform/web/make-screenshots.js ${web_build}/site
          ${PROJECT_SOURCE_DIR}/platform/web/screenshots
  DEPENDS web
  COMMENT "Taking the install dialog's screenshots of the game into platform/web/screenshots"
  VERBATIM)
