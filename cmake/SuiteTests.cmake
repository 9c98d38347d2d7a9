# Run by CTest when it reads the tests (a TEST_INCLUDE_FILES entry written by
# kestrane_discover_suites): lists the GoogleTest suites of one program and registers each suite
# as one test, run in one process. Set before including: kestrane_suite_program,
# kestrane_suite_filter (a --gtest_filter, "-..." to leave tests out), kestrane_suite_labels and
# kestrane_suite_environment (;-lists).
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
# The filter's own exclusions stay on each suite's filter.
set(kestrane_suite_exclude "")
if(kestrane_suite_filter MATCHES "-(.*)$")
  set(kestrane_suite_exclude "-${CMAKE_MATCH_1}")
endif()
string(REPLACE "\n" ";" kestrane_suite_lines "${kestrane_suite_listing}")
foreach(kestrane_suite_line IN LISTS kestrane_suite_lines)
  # A suite's line ends in its dot (a typed suite's adds "  # TypeParam = ..."); test lines are indented.
  if(kestrane_suite_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(kestrane_suite "${CMAKE_MATCH_1}")
    add_test("${kestrane_suite}" "${kestrane_suite_program}" "--gtest_filter=${kestrane_suite}.*${kestrane_suite_exclude}")
    set_tests_properties("${kestrane_suite}" PROPERTIES WORKING_DIRECTORY "${kestrane_suite_dir}"
      LABELS "${kestrane_suite_labels}" ENVIRONMENT "${kestrane_suite_environment}")
  endif()
endforeach()
