# The unit-test programs register one ctest test per GoogleTest suite (docs/architecture.md, "The
# build"). The scenario program, whose tests each boot the game for seconds, keeps one per test.
#
# A sanitized test program takes about half a second of CPU to start and stop (the address
# sanitizer registers and, for the leak check, scans every global of the whole game), more than
# most tests take to run. One process per suite, named after the type under test, keeps a failure
# pointing at its type while starting a third as many processes as one per test would. After each
# link the program lists its tests and the list is written as ctest tests, as GoogleTest's own
# discovery does it; `ctest -R TypeTest` runs a suite, and the program itself takes
# --gtest_filter for a single test.

set(GRIMHOLLOW_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/list_test_suites.cmake")

# grimhollow_discover_suites(target): the target's suites become ctest tests, named after the suite,
# once it is built.
function(grimhollow_discover_suites target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D "OUTPUT=${list_file}"
            -P "${GRIMHOLLOW_LIST_SUITES_SCRIPT}"
    VERBATIM)
  file(WRITE "${include_file}"
       "if(EXISTS \"${list_file}\")\n"
       "  include(\"${list_file}\")\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
