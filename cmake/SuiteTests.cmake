# Run by CTest when it reads the tests (a TEST_INCLUDE_FILES entry written by
# kestrane_discover_suites): lists the GoogleTest suites of one program and registers them as
# tests, each run in one process. Small suites that follow each other in the program share a test:
# a sanitizer build's program takes about half a second to start and to check for leaks at exit,
# which paid once for each of some 1,300 small suites was most of their time. A shared test is
# named after its suites joined by "+" (so ctest -R takes a suite's name, and a failure says which
# suites ran); it runs them in the program's own order, the order in which the whole program
# passes in one process. Set before including: kestrane_suite_program, kestrane_suite_filter (a
# --gtest_filter, "-..." to leave tests out), kestrane_suite_labels and kestrane_suite_environment
# (;-lists).
if(NOT EXISTS "${kestrane_suite_program}")
  get_filename_component(kestrane_suite_name "${kestrane_suite_program}" NAME)
  add_test("${kestrane_suite_name}_NOT_BUILT" "${kestrane_suite_program}")
  return()
endif()
get_filename_component(kestrane_suite_dir "${kestrane_suite_program}" DIRECTORY)
execute_process(COMMAND "${kestrane_suite_program}" --gtest_list_tests "--gtest_filter=${kestrane_suite_filter}"
  WORKING_DIRECTORY "${kestrane_suite_dir}" OUTPUT_VARIABLE kestrane_suite_listing
  RESULT_VARIABLE kestrane_suite_result TIMEOUT 60)
if(NOT kestrane_suite_result EQUAL 0)
  message(WARNING "${kestrane_suite_program} could not list its tests (${kestrane_suite_result})")
  get_filename_component(kestrane_suite_name "${kestrane_suite_program}" NAME)
  add_test("${kestrane_suite_name}_NOT_LISTED" "${kestrane_suite_program}" --gtest_list_tests)
  return()
endif()
# A shared test holds at most this many suites and this many cases; a suite of more cases is a
# test of its own, so one long suite does not hold up the small ones.
set(kestrane_suite_group_suites 8)
set(kestrane_suite_group_cases 40)
# The filter's own exclusions stay on each test's filter.
set(kestrane_suite_exclude "")
if(kestrane_suite_filter MATCHES "-(.*)$")
  set(kestrane_suite_exclude "-${CMAKE_MATCH_1}")
endif()

# Registers the suites gathered so far as one test and starts an empty group.
macro(kestrane_suite_group_flush)
  if(NOT kestrane_group STREQUAL "")
    string(REPLACE ";" "+" kestrane_group_name "${kestrane_group}")
    string(REPLACE ";" ".*:" kestrane_group_filter "${kestrane_group}")
    add_test("${kestrane_group_name}" "${kestrane_suite_program}"
      "--gtest_filter=${kestrane_group_filter}.*${kestrane_suite_exclude}")
    set_tests_properties("${kestrane_group_name}" PROPERTIES WORKING_DIRECTORY "${kestrane_suite_dir}"
      LABELS "${kestrane_suite_labels}" ENVIRONMENT "${kestrane_suite_environment}")
  endif()
  set(kestrane_group "")
  set(kestrane_group_cases 0)
endmacro()

# Each suite with its number of cases, in the program's order.
set(kestrane_suites "")
string(REPLACE "\n" ";" kestrane_suite_lines "${kestrane_suite_listing}")
foreach(kestrane_suite_line IN LISTS kestrane_suite_lines)
  # A suite's line ends in its dot (a typed suite's adds "  # TypeParam = ..."); case lines are indented.
  if(kestrane_suite_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    list(APPEND kestrane_suites "${CMAKE_MATCH_1}")
    set("kestrane_cases_${CMAKE_MATCH_1}" 0)
  elseif(kestrane_suite_line MATCHES "^  [^ ]" AND NOT kestrane_suites STREQUAL "")
    list(GET kestrane_suites -1 kestrane_suite)
    math(EXPR "kestrane_cases_${kestrane_suite}" "${kestrane_cases_${kestrane_suite}} + 1")
  endif()
endforeach()

set(kestrane_group "")
set(kestrane_group_cases 0)
foreach(kestrane_suite IN LISTS kestrane_suites)
  set(kestrane_cases "${kestrane_cases_${kestrane_suite}}")
  list(LENGTH kestrane_group kestrane_group_size)
  math(EXPR kestrane_cases_after "${kestrane_group_cases} + ${kestrane_cases}")
  if(kestrane_group_size GREATER_EQUAL kestrane_suite_group_suites
     OR (kestrane_group_size GREATER 0 AND kestrane_cases_after GREATER kestrane_suite_group_cases))
    kestrane_suite_group_flush()
  endif()
  list(APPEND kestrane_group "${kestrane_suite}")
  math(EXPR kestrane_group_cases "${kestrane_group_cases} + ${kestrane_cases}")
  # A suite too big to share starts no group of its own.
  if(kestrane_cases GREATER kestrane_suite_group_cases)
    kestrane_suite_group_flush()
  endif()
endforeach()
kestrane_suite_group_flush()
