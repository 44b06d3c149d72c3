# The Windows packages, built with the program.
# The packages: the zip and the installer in package/ (scripts/windows
# copies them into dist/).
find_program(MAKENSIS makensis)
find_program(ZIP zip)
if(MAKENSIS AND ZIP)
  set(package_dir ${CMAKE_BINARY_DIR}/package)
  add_custom_command(
    OUTPUT ${package_dir}/potterinko-windows-x64.zip ${package_dir}/potterinko-windows-x64-setup.exe
    COMMAND ${PROJECT_SOURCE_DIR}/assets/windows/make-package
            $<TARGET_FILE:potterinko> ${PROJECT_VERSION} ${package_dir}
    DEPENDS potterinko
            ${PROJECT_SOURCE_DIR}/assets/windows/make-package ${PROJECT_SOURCE_DIR}/assets/windows/installer.nsi ${PROJECT_SOURCE_DIR}/assets/windows/readme-ja.txt
            ${PROJECT_SOURCE_DIR}/assets/back.bmp ${PROJECT_SOURCE_DIR}/assets/pat.bmp ${PROJECT_SOURCE_DIR}/assets/MAINICON.ico ${PROJECT_SOURCE_DIR}/LICENSE
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
  add_custom_target(windows_package ALL
    DEPENDS ${package_dir}/potterinko-windows-x64.zip ${package_dir}/potterinko-windows-x64-setup.exe)
else()
  message(STATUS "makensis or zip not found: no Windows packages (scripts/setup windows installs them)")
endif()
