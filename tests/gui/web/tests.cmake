# What only real windows show, on the web backend: built here with
# emscripten, run in headless Chromium by the Linux build's tests (web_*)
# on a page of their own, window-tests/ in the build folder
# (tests/web/window-tests.html, driven by tests/web/run-window-tests.js).
# The program ends with exit() once the tests have run; the page hears its
# status from main's promise (tests/web/window-tests.js).
file(GLOB GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/web/*.cpp)
add_executable(potterinko_window_tests ${GUI_SOURCES})
target_include_directories(potterinko_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gui/web)
target_link_libraries(potterinko_window_tests PRIVATE potterinko_portable_tests potterinko_test_support
                      platform_web_robot platform_web_exports)
test_code_without_debug_info(potterinko_window_tests)
set(window_tests_page ${PROJECT_BINARY_DIR}/window-tests)
set_target_properties(potterinko_window_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${window_tests_page})
# The tests read the game's bitmaps where the native tests find them; the
# page's file system holds them at the same place.
target_link_options(potterinko_window_tests PRIVATE -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ENV
  "--embed-file=${PROJECT_SOURCE_DIR}/assets/back.bmp@${PROJECT_SOURCE_DIR}/assets/back.bmp"
  "--embed-file=${PROJECT_SOURCE_DIR}/assets/pat.bmp@${PROJECT_SOURCE_DIR}/assets/pat.bmp")
set_target_properties(potterinko_window_tests PROPERTIES LINK_DEPENDS "${POTTERINKO_WEB_LIBRARIES}")

# The page: the game page's style and faces, the tests' page and its script.
set(page ${PROJECT_SOURCE_DIR}/platform/web/page)
add_custom_target(window_tests_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${window_tests_page}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}/style.css ${CMAKE_CURRENT_SOURCE_DIR}/web/window-tests.html
          ${CMAKE_CURRENT_SOURCE_DIR}/web/window-tests.js ${window_tests_page}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/icons/icon-16.png ${window_tests_page}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${POTTERINKO_WEB_FACES} ${window_tests_page}
  VERBATIM)
add_dependencies(window_tests_page web_faces)
