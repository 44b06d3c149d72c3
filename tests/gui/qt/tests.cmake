# What only real windows show, on the Qt backend: under Qt's offscreen
# platform, under a real Wayland compositor, and at other scale factors.
file(GLOB GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/qt/*.cpp)
add_executable(potterinko_window_tests ${GUI_SOURCES})
target_include_directories(potterinko_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gui/qt)
target_link_libraries(potterinko_window_tests PRIVATE potterinko_portable_tests potterinko_test_support
                      platform_qt_robot potterinko_resources)
test_code_without_debug_info(potterinko_window_tests)
add_dependencies(test_programs potterinko potterinko_window_tests)
add_test(NAME potterinko_window_tests COMMAND potterinko_window_tests)
set_tests_properties(potterinko_window_tests PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1" LABELS qt)

# The shipped program holds no test code: nm finds the seam in the tests'
# program and nothing of it in the game's.
add_test(NAME program_has_no_test_seam
  COMMAND sh -c "nm -C \"$1\" | grep -q 'TestSeam::Reset' && symbols=$(nm -C \"$0\") && ! echo \"$symbols\" | grep -E 'TestSeam|Robot::|Inspector::'"
    $<TARGET_FILE:potterinko> $<TARGET_FILE:potterinko_window_tests>)
set_tests_properties(program_has_no_test_seam PROPERTIES LABELS windowless)

# The rules' tests link no toolkit and no window system; the window tests'
# program shows that the check finds one where there is one.
add_test(NAME rules_tests_link_no_window_system
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/links-no-window-system
          $<TARGET_FILE:potterinko_rules_tests> $<TARGET_FILE:potterinko_window_tests>)
set_tests_properties(rules_tests_link_no_window_system PROPERTIES LABELS windowless)

# The same program as a native client of a real Wayland compositor, a
# headless Weston of its own with a seat from our module: the whole game,
# the click sequences, the real boxes and the desktop checks, then what the
# compositor itself was told about the windows. Weston loads the module
# into its own, unsanitized process. Without libweston's headers (a
# player's machine) these tests are left out.
if(NOT POTTERINKO_SANITIZE)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    # Debian 12 ships libweston 10, Debian 13 libweston 14; the module builds
    # against either.
    pkg_search_module(LIBWESTON QUIET IMPORTED_TARGET libweston-14 libweston-10)
  endif()
  if(LIBWESTON_FOUND)
    enable_language(C)
    add_library(weston_seat MODULE ${CMAKE_CURRENT_SOURCE_DIR}/gui/weston-seat/WestonSeat.c)
    target_link_libraries(weston_seat PRIVATE PkgConfig::LIBWESTON)
    set_target_properties(weston_seat PROPERTIES PREFIX "")

    set(run_under_weston ${CMAKE_CURRENT_SOURCE_DIR}/gui/run-under-weston --seat $<TARGET_FILE:weston_seat>)
    add_test(NAME potterinko_window_tests_wayland
      COMMAND ${run_under_weston} $<TARGET_FILE:potterinko_window_tests>
              --gtest_filter=WholeGameTest.*:ClicksTest.*:RealBoxTest.*:DesktopTest.*:QtDesktopTest.*)
    add_test(NAME wayland_desktop_check
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/gui/wayland-desktop-check ${run_under_weston} -- $<TARGET_FILE:potterinko_window_tests>)
    # Each run starts a Weston of its own, in a runtime folder of its own.
    set_tests_properties(potterinko_window_tests_wayland wayland_desktop_check PROPERTIES LABELS "qt;wayland")
    add_dependencies(test_programs weston_seat)
  else()
    message(STATUS "libweston's headers not found: the Wayland tests are left out (scripts/setup test installs them)")
  endif()
endif()

# A screen's scale factor is fixed when the application starts: the
# picture's scaling test runs again at fractional and whole factors, each
# run told the factor it must see.
foreach(factor 1.25 1.5 1.75 2)
  add_test(NAME potterinko_window_tests_scaled_${factor}
           COMMAND potterinko_window_tests --gtest_filter=ScaledScreenTest.*)
  set_tests_properties(potterinko_window_tests_scaled_${factor} PROPERTIES LABELS qt
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor};POTTERINKO_EXPECTED_SCALE=${factor};ASAN_OPTIONS=detect_leaks=1")
endforeach()
# A desktop at 144 dots per inch asks for 1.5, which stays 1.5.
add_test(NAME potterinko_window_tests_desktop_144dpi COMMAND potterinko_window_tests --gtest_filter=ScaledScreenTest.*)
set_tests_properties(potterinko_window_tests_desktop_144dpi PROPERTIES LABELS qt
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=144;POTTERINKO_EXPECTED_SCALE=1.5;ASAN_OPTIONS=detect_leaks=1")
# A run whose factor is not the one it must see fails: here 1, not 1.5.
add_test(NAME potterinko_window_tests_wrong_scale_is_noticed
  COMMAND ${expect_failure} "the screen's factor is not the one this run must see"
          $<TARGET_FILE:potterinko_window_tests> --gtest_filter=ScaledScreenTest.PictureBlocks*)
set_tests_properties(potterinko_window_tests_wrong_scale_is_noticed PROPERTIES LABELS qt
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;POTTERINKO_EXPECTED_SCALE=1.5;ASAN_OPTIONS=detect_leaks=1")

# A window moved between screens of two scales side by side.
add_test(NAME potterinko_window_tests_two_screens COMMAND potterinko_window_tests --gtest_filter=ScreenChangeTest.*)
set_tests_properties(potterinko_window_tests_two_screens PROPERTIES LABELS qt
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/gui/qt/two-screens.json;POTTERINKO_EXPECTED_SCREENS=2;ASAN_OPTIONS=detect_leaks=1")

# The game as installed on Linux, in temporary prefixes.
add_subdirectory(installed)
