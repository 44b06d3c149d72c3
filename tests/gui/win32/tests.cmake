# What only real windows show, on the Win32 backend: built here, run under
# Wine by the Linux build's tests (windows_*).
file(GLOB GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/win32/*.cpp)
add_executable(potterinko_window_tests ${GUI_SOURCES})
target_include_directories(potterinko_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gui/win32)
# The program's own resources: its icon, and its manifest, which sets how
# Windows treats the windows (DPI awareness, the common controls).
target_link_libraries(potterinko_window_tests PRIVATE potterinko_portable_tests potterinko_test_support
                      platform_win32_robot potterinko_windows_resources)
test_code_without_debug_info(potterinko_window_tests)
