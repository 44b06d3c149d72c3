# The Windows build inside the Linux one: cross-compiled with MinGW-w64
# into windows/ of this build folder whenever this build is built, and
# tested under Wine by CTest, in tests named windows_*. Left out, with one
# line saying why, when a tool is missing (scripts/setup windows installs
# them all), in the sanitizer build and with -DPOTTERINKO_WINDOWS=OFF. The
# top CMakeLists includes this with the tests only, so a build of the game
# alone (the Debian package's) never cross-builds.
#
# Programs of the Windows build land in windows/bin/ and its packages in
# windows/package/. A Windows test program is added in
# tests/windows/CMakeLists.txt and run here with
#   add_test(NAME windows_... COMMAND ${run_under_wine} ${windows_bin}/<target>.exe)
option(POTTERINKO_WINDOWS "Cross-build for Windows and run its tests under Wine" ON)
if(POTTERINKO_SANITIZE OR NOT POTTERINKO_WINDOWS)
  return()
endif()

set(windows_tools_missing)
foreach(tool x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump
             x86_64-w64-mingw32-nm Xvfb xauth makensis zip unzip wrestool)
  string(MAKE_C_IDENTIFIER "windows_tool_${tool}" variable)
  find_program(${variable} ${tool})
  if(NOT ${variable})
    list(APPEND windows_tools_missing ${tool})
  endif()
endforeach()
find_program(windows_tool_wine NAMES wine64 wine PATHS /usr/lib/wine)
if(NOT windows_tool_wine)
  list(APPEND windows_tools_missing wine)
endif()
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  list(APPEND windows_tools_missing "GoogleTest's source")
endif()
if(windows_tools_missing)
  list(JOIN windows_tools_missing ", " windows_tools_missing)
  message(STATUS "The Windows build and its tests are left out: ${windows_tools_missing} not found (scripts/setup windows installs them)")
  return()
endif()

cmake_language(DEFER CALL check_test_labels)
include(ExternalProject)
set(windows_build ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${windows_build}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
             -DCMAKE_BUILD_TYPE=Release
  # Built every time, so a changed Windows source is never missed; with
  # nothing changed it takes a second.
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

enable_testing()
set(windows_tests ${PROJECT_SOURCE_DIR}/tests/windows)
set(windows_bin ${windows_build}/bin)
set(run_under_wine ${windows_tests}/run-under-wine)
set(expect_failure ${PROJECT_SOURCE_DIR}/tests/expect-failure)
add_dependencies(test_programs windows)

add_test(NAME windows_runner COMMAND ${windows_tests}/runner-test ${windows_bin}/windows_exit_code.exe)

add_test(NAME windows_selftest COMMAND ${run_under_wine} ${windows_bin}/windows_selftest.exe)
add_test(NAME windows_selftest_failure_is_noticed
  COMMAND ${expect_failure} "\\[  FAILED  \\] DeliberatelyFailing\\.DISABLED_Fails"
          ${run_under_wine} ${windows_bin}/windows_selftest.exe
          --gtest_also_run_disabled_tests --gtest_filter=DeliberatelyFailing.*)

add_test(NAME windows_fonts COMMAND ${run_under_wine} ${windows_bin}/windows_font_tests.exe)
add_test(NAME windows_fonts_rounded_font_is_noticed
  COMMAND ${expect_failure} "another Japanese font: MotoyaLMaru"
          ${run_under_wine} --system-fonts ${windows_bin}/windows_font_tests.exe
          --gtest_filter=PrefixFonts.NoRoundedJapaneseFont)

# The rules on Windows' own C++ runtime, windowless; the Win32 windows
# through the robot; the program itself, played from outside.
add_test(NAME windows_rules_tests COMMAND ${run_under_wine} ${windows_bin}/potterinko_rules_tests.exe)
# The full soak runs natively (potterinko_rules_tests); here a tenth of it
# shows the rules hold on Windows' runtime too. Wine hands the environment
# on to the program.
set_tests_properties(windows_rules_tests PROPERTIES ENVIRONMENT POTTERINKO_SOAK_GAMES=200)
# The random bursts of clicks take two thirds of the window tests' time
# under Wine, most of it waiting for Wine's server: they run in a Wine of
# their own beside the rest.
add_test(NAME windows_window_tests
  COMMAND ${run_under_wine} ${windows_bin}/potterinko_window_tests.exe --gtest_filter=-ClicksTest.RandomBursts*)
add_test(NAME windows_window_tests_random_bursts
  COMMAND ${run_under_wine} ${windows_bin}/potterinko_window_tests.exe --gtest_filter=ClicksTest.RandomBursts*)
# Screens of 144 and 192 dots per inch: the layout and the fonts at 1.5
# and 2, the picture the core's pixels for each.
foreach(dpi 144 192)
  add_test(NAME windows_window_tests_${dpi}dpi
    COMMAND ${run_under_wine} --dpi ${dpi} ${windows_bin}/potterinko_window_tests.exe --gtest_filter=ScaledScreenTest.*)
endforeach()
set_tests_properties(windows_window_tests_144dpi PROPERTIES ENVIRONMENT "POTTERINKO_EXPECTED_SCALE=1.5")
set_tests_properties(windows_window_tests_192dpi PROPERTIES ENVIRONMENT "POTTERINKO_EXPECTED_SCALE=2")
add_test(NAME windows_program COMMAND ${run_under_wine} ${windows_bin}/windows_program_tests.exe)

add_test(NAME windows_pe_check
  COMMAND ${windows_tests}/check-pe --gui --resources ${PROJECT_VERSION} ${windows_bin}/potterinko.exe)
add_test(NAME windows_pe_check_imports
  COMMAND ${windows_tests}/check-pe ${windows_bin}/windows_selftest.exe ${windows_bin}/windows_font_tests.exe
          ${windows_bin}/windows_program_tests.exe ${windows_bin}/windows_exit_code.exe
          ${windows_bin}/potterinko_rules_tests.exe ${windows_bin}/potterinko_window_tests.exe)
# The shipped program holds no test code: nm finds the seam in the window
# tests' program, and in the game's program its entry point but nothing
# of the seam, the robot or the inspector.
add_test(NAME windows_program_has_no_test_seam
  COMMAND sh -c "\"$0\" -C \"$2\" | grep -q 'TestSeam::Reset' && symbols=$(\"$0\" -C \"$1\") && echo \"$symbols\" | grep -q ' T WinMain$' && ! echo \"$symbols\" | grep -E 'TestSeam|Robot::|Inspector::'"
    ${windows_tool_x86_64_w64_mingw32_nm} ${windows_bin}/potterinko.exe ${windows_bin}/potterinko_window_tests.exe)
add_test(NAME windows_pe_check_foreign_dll_is_noticed
  COMMAND ${expect_failure} "imports libwindows_foreign\\.dll"
          ${windows_tests}/check-pe ${windows_bin}/windows_imports_foreign_dll.exe)
add_test(NAME windows_pe_check_missing_resources_are_noticed
  COMMAND ${expect_failure} "no icon group MAINICON"
          ${windows_tests}/check-pe --gui --resources ${PROJECT_VERSION} ${windows_bin}/windows_selftest.exe)

set(windows_package ${windows_build}/package)
add_test(NAME windows_zip COMMAND ${windows_tests}/zip-test ${windows_package}/potterinko-windows-x64.zip ${PROJECT_VERSION}
                                   ${windows_bin}/windows_program_tests.exe)
add_test(NAME windows_installer
  COMMAND ${windows_tests}/installer-test ${windows_package}/potterinko-windows-x64-setup.exe
          ${windows_package}/potterinko-windows-x64.zip ${windows_bin}/windows_installer_check.exe)

# The first test to run Wine makes the cached prefix (half a minute) while
# the others wait for it; the runs share nothing else: each has a copy of
# the prefix and an Xvfb of its own, so they run side by side.
set_tests_properties(windows_runner windows_selftest windows_selftest_failure_is_noticed windows_fonts
                     windows_fonts_rounded_font_is_noticed windows_rules_tests windows_window_tests
                     windows_window_tests_random_bursts windows_window_tests_144dpi windows_window_tests_192dpi
                     windows_program windows_zip windows_installer
  PROPERTIES TIMEOUT 900 LABELS "windows;wine")
set_tests_properties(windows_pe_check windows_pe_check_imports windows_pe_check_foreign_dll_is_noticed
                     windows_pe_check_missing_resources_are_noticed windows_program_has_no_test_seam
  PROPERTIES LABELS "windows;windowless")
# The longest first, so that they do not end the run alone (CTest orders
# by these until it has timed a run of its own).
set_tests_properties(windows_window_tests_random_bursts PROPERTIES COST 100)
set_tests_properties(windows_window_tests PROPERTIES COST 50)
set_tests_properties(windows_rules_tests PROPERTIES COST 30)
