# What only real windows show, on the web backend: built here with
# emscripten, run in headless Chromium by the Linux build's tests (web_*)
# on a page of their own, window-tests/ in the build folder
# (tests/web/window-tests.html, driven by tests/web/run-window-tests.js).
file(GLOB GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/web/*.cpp)
add_executable(potterinko_window_tests ${GUI_SOURCES})
target_include_directories(potterinko_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gui/web)
target_link_libraries(potterinko_window_tests PRIVATE potterinko_portable_tests potterinko_test_support
                      platform_web_robot)
test_code_without_debug_info(potterinko_window_tests)
set(window_tests_page ${PROJECT_BINARY_DIR}/window-tests)
set_target_properties(potterinko_window_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${window_tests_page})
# The tests read the game's bitmaps where the native tests find them; the
# page's file system holds them at the same place. The program ends when
# the tests have run, and the page hears its status.
string(REPLACE ";" "," exported "${POTTERINKO_WEB_RUNTIME}")
target_link_options(potterinko_window_tests PRIVATE ${POTTERINKO_WEB_RUNTIME} -sENVIRONMENT=web -sEXIT_RUNTIME=1
  "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,HEAPU16,HEAP32,HEAPU32,ENV"
  "--embed-file=${PROJECT_SOURCE_DIR}/assets/back.bmp@${PROJECT_SOURCE_DIR}/assets/back.bmp"
  "--embed-file=${PROJECT_SOURCE_DIR}/assets/pat.bmp@${PROJECT_SOURCE_DIR}/assets/pat.bmp")

# The page: the game page's script, style and faces, the robot's script,
# the tests' page and its script.
set(page ${PROJECT_SOURCE_DIR}/platform/web/page)
add_custom_target(window_tests_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${window_tests_page}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}/ui.js ${page}/style.css
          ${PROJECT_SOURCE_DIR}/platform/web/robot/robot.js ${CMAKE_CURRENT_SOURCE_DIR}/web/window-tests.html
          ${CMAKE_CURRENT_SOURCE_DIR}/web/window-tests.js ${window_tests_page}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/icons/icon-16.png ${window_tests_page}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${POTTERINKO_WEB_FACES} ${window_tests_page}
  VERBATIM)
add_dependencies(window_tests_page web_faces)
