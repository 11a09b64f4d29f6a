# Writes one add_test per GoogleTest suite of TEST_EXECUTABLE to OUTPUT, each named after its suite
# (see test_suites.cmake).
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its tests (${status}):\n${listing}${errors}")
endif()

# A suite's line starts at the margin and ends its name with a dot ("Suite." or, for a
# parameterized or typed suite, "Prefix/Suite." and "Suite/0.  # TypeParam = ..."); its tests
# follow, indented.
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(content "")
set(count 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  string(APPEND content
         "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
         "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suites:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "${content}")
