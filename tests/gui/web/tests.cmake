# What only real windows show, on the web backend: built here with
# emscripten, run in headless Chromium by the Linux build's tests (web_*),
# on the tests' own page (tests/web/).
file(GLOB GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/web/*.cpp)
add_executable(potterinko_window_tests ${GUI_SOURCES} ${PORTABLE_SOURCES})
target_include_directories(potterinko_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gui/web)
target_link_libraries(potterinko_window_tests PRIVATE potterinko_test_support platform_web_robot)
target_link_options(potterinko_window_tests PRIVATE ${POTTERINKO_WEB_RUNTIME} -sENVIRONMENT=web)
