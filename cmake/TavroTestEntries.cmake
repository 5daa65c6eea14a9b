# Read by ctest (through a test include file of tavro_test): registers one ctest entry per test suite
# of a GoogleTest program (a large suite in parts), running the program with a --gtest_filter, so
# that `ctest -jN` spreads the suites of every program over the cores. Each entry is a process of
# its own and gets its own test databases (tests/support/testdb.cpp names them by process). The
# suites are listed from the program (--gtest_list_tests) the first time ctest reads the tests after
# it was built, and kept in <program>.entries beside its CTestTestfile.cmake.
#
# Input variables: TAVRO_TEST_PROGRAM (the name), TAVRO_TEST_EXE (its file), TAVRO_TEST_DIR (its build
# folder, where the entries run), TAVRO_TEST_TIMEOUT (seconds an entry may take), TAVRO_TEST_PER_ENTRY
# (the most tests of one entry).

set(_suites_file "${TAVRO_TEST_DIR}/${TAVRO_TEST_PROGRAM}.entries")

if(NOT EXISTS "${TAVRO_TEST_EXE}")
  # Fails with "Could not find executable" and names the program that was not built.
  add_test("${TAVRO_TEST_PROGRAM}_NOT_BUILT" "${TAVRO_TEST_EXE}")
  return()
endif()

if(NOT EXISTS "${_suites_file}" OR "${TAVRO_TEST_EXE}" IS_NEWER_THAN "${_suites_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${_suites_file}")
  execute_process(COMMAND "${TAVRO_TEST_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${TAVRO_TEST_DIR}"
                  OUTPUT_VARIABLE _listing ERROR_VARIABLE _errors RESULT_VARIABLE _status
                  TIMEOUT 120)
  if(NOT _status EQUAL 0)
    file(REMOVE "${_suites_file}")
    # The entry runs the listing again, so that ctest shows its output, and fails whatever it prints.
    add_test("${TAVRO_TEST_PROGRAM}_NOT_LISTED" "${TAVRO_TEST_EXE}" --gtest_list_tests)
    set_tests_properties("${TAVRO_TEST_PROGRAM}_NOT_LISTED" PROPERTIES
                         WORKING_DIRECTORY "${TAVRO_TEST_DIR}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                         PASS_REGULAR_EXPRESSION "^the listing failed when ctest read the tests$")
    return()
  endif()
  # Suite lines start in the first column and end with "." (a parameterized suite's line goes on
  # with "  # TypeParam = ..."); its test lines are indented.
  string(REPLACE ";" "\\;" _listing "${_listing}")
  string(REPLACE "\n" ";" _lines "${_listing}")
  set(_suites "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #][^ ]*)\\.( |$)")
      set(_suite "${CMAKE_MATCH_1}")
      list(APPEND _suites "${_suite}")
      set(_tests_${_suite} "")
    elseif(_line MATCHES "^  ([^ ]+)")
      list(APPEND _tests_${_suite} "${_suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  # One entry a suite, "<suite>=<suite>.*"; a suite of more than TAVRO_TEST_PER_ENTRY tests is cut
  # into parts of consecutive tests, "<suite>/<k>=<test>:<test>...".
  set(_content "")
  foreach(_suite IN LISTS _suites)
    list(LENGTH _tests_${_suite} _count)
    math(EXPR _parts "(${_count} + ${TAVRO_TEST_PER_ENTRY} - 1) / ${TAVRO_TEST_PER_ENTRY}")
    if(_parts LESS_EQUAL 1)
      string(APPEND _content "${_suite}=${_suite}.*\n")
      continue()
    endif()
    foreach(_part RANGE 1 ${_parts})
      math(EXPR _first "(${_part} - 1) * ${_count} / ${_parts}")
      math(EXPR _length "${_part} * ${_count} / ${_parts} - ${_first}")
      list(SUBLIST _tests_${_suite} ${_first} ${_length} _chosen)
      string(REPLACE ";" ":" _filter "${_chosen}")
      string(APPEND _content "${_suite}/${_part}=${_filter}\n")
    endforeach()
  endforeach()
  file(WRITE "${_suites_file}" "${_content}")
endif()

file(STRINGS "${_suites_file}" _suites)
if(NOT _suites)
  add_test("${TAVRO_TEST_PROGRAM}_NO_TESTS" "${TAVRO_TEST_EXE}" --gtest_list_tests)
  set_tests_properties("${TAVRO_TEST_PROGRAM}_NO_TESTS" PROPERTIES WORKING_DIRECTORY "${TAVRO_TEST_DIR}" WILL_FAIL ON)
  return()
endif()
foreach(_line IN LISTS _suites)
  string(FIND "${_line}" "=" _at)
  string(SUBSTRING "${_line}" 0 ${_at} _name)
  math(EXPR _at "${_at} + 1")
  string(SUBSTRING "${_line}" ${_at} -1 _filter)
  set(_entry "${TAVRO_TEST_PROGRAM}/${_name}")
  add_test("${_entry}" "${TAVRO_TEST_EXE}" "--gtest_filter=${_filter}")
  set_tests_properties("${_entry}" PROPERTIES
                       WORKING_DIRECTORY "${TAVRO_TEST_DIR}"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       LABELS "${TAVRO_TEST_PROGRAM}"
                       TIMEOUT "${TAVRO_TEST_TIMEOUT}")
endforeach()
