# What every folder that adds tests shares, the backends' included.

# Everything CTest runs, and no more (no benchmarks, no tools): ./test
# builds this rather than the whole build. Whoever adds a test adds what it
# runs here.
add_custom_target(test_programs)

# Every test says what it needs, so that one kind runs alone (ctest -L,
# HACKING.md): the configuration stops at a test in the calling directory
# without one of these labels. Each folder that adds tests defers a call to
# its end: cmake_language(DEFER CALL check_test_labels).
function(check_test_labels)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels MATCHES "(^|;)(windowless|qt|wayland|wine|windows|web|installed)(;|$)")
      message(SEND_ERROR "The test ${test} has no label saying what it needs: windowless, qt, wayland, wine, windows, web or installed (HACKING.md)")
    endif()
  endforeach()
endfunction()
