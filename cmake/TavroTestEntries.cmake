# Read by ctest (through a test include file of tavro_test): registers one ctest entry per test suite
# of a GoogleTest program, running the program with --gtest_filter=<suite>.*, so that `ctest -jN`
# spreads the suites of every program over the cores. Each entry is a process of its own and gets
# its own test databases (tests/support/testdb.cpp names them by process). The suites are listed
# from the program (--gtest_list_tests) the first time ctest reads the tests after it was built,
# and kept in <program>.suites beside its CTestTestfile.cmake.
#
# Input variables: TAVRO_TEST_PROGRAM (the name), TAVRO_TEST_EXE (its file), TAVRO_TEST_DIR (its build
# folder, where the entries run), TAVRO_TEST_TIMEOUT (seconds an entry may take).

set(_suites_file "${TAVRO_TEST_DIR}/${TAVRO_TEST_PROGRAM}.suites")

if(NOT EXISTS "${TAVRO_TEST_EXE}")
  # Fails with "Could not find executable" and names the program that was not built.
  add_test("${TAVRO_TEST_PROGRAM}_NOT_BUILT" "${TAVRO_TEST_EXE}")
  return()
endif()

if(NOT EXISTS "${_suites_file}" OR "${TAVRO_TEST_EXE}" IS_NEWER_THAN "${_suites_file}")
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
  # with "  # TypeParam = ..."); test lines are indented.
  string(REPLACE ";" "\\;" _listing "${_listing}")
  string(REPLACE "\n" ";" _lines "${_listing}")
  set(_suites "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #][^ ]*)\\.( |$)")
      list(APPEND _suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  string(REPLACE ";" "\n" _content "${_suites}")
  file(WRITE "${_suites_file}" "${_content}\n")
endif()

file(STRINGS "${_suites_file}" _suites)
if(NOT _suites)
  add_test("${TAVRO_TEST_PROGRAM}_NO_TESTS" "${TAVRO_TEST_EXE}" --gtest_list_tests)
  set_tests_properties("${TAVRO_TEST_PROGRAM}_NO_TESTS" PROPERTIES WORKING_DIRECTORY "${TAVRO_TEST_DIR}" WILL_FAIL ON)
  return()
endif()
foreach(_suite IN LISTS _suites)
  set(_entry "${TAVRO_TEST_PROGRAM}/${_suite}")
  add_test("${_entry}" "${TAVRO_TEST_EXE}" "--gtest_filter=${_suite}.*")
  set_tests_properties("${_entry}" PROPERTIES
                       WORKING_DIRECTORY "${TAVRO_TEST_DIR}"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       LABELS "${TAVRO_TEST_PROGRAM}"
                       TIMEOUT "${TAVRO_TEST_TIMEOUT}")
endforeach()
