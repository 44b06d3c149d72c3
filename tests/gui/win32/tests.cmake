# What only real windows show, on the Win32 backend: built here, run under
# Wine by the Linux build's tests (windows_*).
file(GLOB GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/win32/*.cpp)
add_executable(potterinko_window_tests ${GUI_SOURCES} ${PORTABLE_SOURCES})
target_include_directories(potterinko_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gui/win32)
target_link_libraries(potterinko_window_tests PRIVATE potterinko_test_support platform_win32_robot)
use_cp932_literals(potterinko_window_tests)
