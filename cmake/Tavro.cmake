# Helpers shared by every area's CMakeLists.txt.

set_property(GLOBAL PROPERTY TAVRO_PLATFORM_AREAS "")
set_property(GLOBAL PROPERTY TAVRO_LIBRARY_AREAS "")

file(WRITE ${CMAKE_BINARY_DIR}/empty.cpp "// no sources\n")
set(TAVRO_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::Xml Qt6::PrintSupport)

# QtTest puts the test's source and build folders on every compile line (for QFINDTESTDATA, unused
# here); as absolute paths they would make each source of a QtTest program miss the cache in another
# clone.
get_target_property(_tavro_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER _tavro_test_defs EXCLUDE REGEX "^QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_tavro_test_defs}")

# Precompiled headers, built once each and reused by every target (same flags everywhere: -fPIC from
# Qt, the build type's optimisation and debug options). Every source compiled with one pays for
# loading all of it (its size, and the template instantiations its headers leave to each source),
# so each holds only the headers that at least about 40% of its sources include (directly or not);
# one that fewer include is cheaper parsed where it is used. cmake/pch/common.h (the standard
# library, Qt Core, QImage and Sql, the platform's exceptions and queries) serves every target;
# cmake/pch/ui.h adds the widgets and the platform's forms for the areas of screens (TAVRO_UI_AREAS)
# and the test programs that link them; test.h and test_ui.h add GoogleTest for the test programs.
# Named relative to an include folder, so the generated prefix header reads the same in every clone
# and ccache's direct mode hits there too.
set(TAVRO_UI_AREAS tavro_p_ui tavro_l_framework tavro_l_entities)
function(_tavro_pch target header)
  add_library(${target} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
                          "${PROJECT_SOURCE_DIR}/cmake/pch_launcher.sh;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/cmake)
  target_link_libraries(${target} PRIVATE ${TAVRO_QT_LIBS} ${ARGN})
  target_precompile_headers(${target} PRIVATE "\"pch/${header}\"")
endfunction()
_tavro_pch(tavro_pch common.h)
_tavro_pch(tavro_pch_ui ui.h)
_tavro_pch(tavro_pch_test test.h GTest::gtest GTest::gmock)
_tavro_pch(tavro_pch_test_ui test_ui.h GTest::gtest GTest::gmock)

# tavro_use_pch(<target> [TEST] [UI]): compiles target's sources with the shared precompiled header
# (TEST: with GoogleTest; UI: with the widgets).
function(tavro_use_pch target)
  cmake_parse_arguments(P "TEST;UI" "" "" ${ARGN})
  set(pch tavro_pch)
  if(P_TEST)
    string(APPEND pch _test)
  endif()
  if(P_UI)
    string(APPEND pch _ui)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

function(_tavro_area target)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/program/")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    list(APPEND srcs ${CMAKE_BINARY_DIR}/empty.cpp)
  endif()
  add_library(${target} STATIC ${srcs})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${TAVRO_QT_LIBS})
  if(target IN_LIST TAVRO_UI_AREAS)
    tavro_use_pch(${target} UI)
  else()
    tavro_use_pch(${target})
  endif()
endfunction()

# tavro_platform_area(<area> [DEPENDS <targets>...]) in src/platform/<area>: static tavro_p_<area>.
function(tavro_platform_area area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  _tavro_area(tavro_p_${area})
  if(A_DEPENDS)
    target_link_libraries(tavro_p_${area} PUBLIC ${A_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TAVRO_PLATFORM_AREAS tavro_p_${area})
endfunction()

# tavro_library_area(<area> [DEPENDS <targets>...]) in src/<area>: static tavro_l_<area>.
function(tavro_library_area area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  _tavro_area(tavro_l_${area})
  if(A_DEPENDS)
    target_link_libraries(tavro_l_${area} PUBLIC ${A_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TAVRO_LIBRARY_AREAS tavro_l_${area})
endfunction()

# Links every member of the archives into target (their own dependencies come from the archives'
# usage requirements, here only Qt).
function(_tavro_whole_archive target)
  set(files "")
  foreach(a ${ARGN})
    list(APPEND files $<TARGET_FILE:${a}>)
    add_dependencies(${target} ${a})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${a}>)
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
endfunction()

# libtavro_platform.so: every platform area; libtavro.so: every library area, exporting only the
# names of the export table (linker version script src/frame/exports.map).
function(tavro_assemble_products)
  get_property(platform GLOBAL PROPERTY TAVRO_PLATFORM_AREAS)
  get_property(library GLOBAL PROPERTY TAVRO_LIBRARY_AREAS)
  file(WRITE ${CMAKE_BINARY_DIR}/empty.cpp "// no sources\n")
  add_library(tavro_platform SHARED ${CMAKE_BINARY_DIR}/empty.cpp)
  set_target_properties(tavro_platform PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  _tavro_whole_archive(tavro_platform ${platform})
  target_link_libraries(tavro_platform PUBLIC ${TAVRO_QT_LIBS} PostgreSQL::PostgreSQL)
  target_include_directories(tavro_platform PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(library)
    # The version script exports exactly the names of the export table.
    set(table ${PROJECT_SOURCE_DIR}/src/frame/export_table.inc)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} lines REGEX "^TAVRO_EXPORT\\(")
    set(names "")
    foreach(line ${lines})
      string(REGEX REPLACE "^TAVRO_EXPORT\\([0-9]+, *([A-Za-z0-9_]+),.*" "\\1" n "${line}")
      string(APPEND names "    ${n};\n")
    endforeach()
    set(map ${CMAKE_BINARY_DIR}/tavro_exports.map)
    file(WRITE ${map} "{\n  global:\n${names}  local:\n    *;\n};\n")
    add_library(tavro SHARED ${CMAKE_BINARY_DIR}/empty.cpp)
    set_target_properties(tavro PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    target_link_options(tavro PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined)
    set_target_properties(tavro PROPERTIES LINK_DEPENDS ${map})
    # The platform objects come from libtavro_platform.so (one copy in the process), never the archives.
    target_link_libraries(tavro PRIVATE tavro_platform)
    _tavro_whole_archive(tavro ${library})
  endif()
endfunction()

# tavro_test(<name> [LIBS <targets>...] [UI] [SHARED_PLATFORM]): one executable from the .cpp files of
# the folder (with the widgets precompiled when it links an area of TAVRO_UI_AREAS, or says UI: its
# sources are mostly screens), registered with ctest as one entry per test suite, <name>/<suite>, a
# suite of more than TAVRO_TEST_PER_ENTRY tests in parts <name>/<suite>/<k> (cmake/TavroTestEntries.cmake
# lists them when ctest reads the tests), each a process of its own that may take TAVRO_TEST_TIMEOUT
# seconds (a program ends its own run well before: past 300 s, or the seconds of the environment's
# TAVRO_TEST_BOUND; tests/support/test_main.cpp). SHARED_PLATFORM: on libtavro_platform.so rather
# than the platform's archives, for a test that loads libtavro.so and shares its one copy of the
# platform.
set(TAVRO_TEST_TIMEOUT 600)
set(TAVRO_TEST_PER_ENTRY 12)
set(_tavro_test_entries ${CMAKE_CURRENT_LIST_DIR}/TavroTestEntries.cmake)
function(tavro_test name)
  cmake_parse_arguments(T "UI;SHARED_PLATFORM" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  set(main tavro_testmain)
  if(T_SHARED_PLATFORM)
    set(main tavro_testmain_shared)
  endif()
  target_link_libraries(${name} PRIVATE ${main} ${T_LIBS} GTest::gtest GTest::gmock)
  foreach(area ${TAVRO_UI_AREAS})
    # Also inside a generator expression ($<LINK_LIBRARY:WHOLE_ARCHIVE,...>).
    if("${T_LIBS}" MATCHES "(^|[;,>])${area}($|[;,>])")
      set(T_UI ON)
    endif()
  endforeach()
  if(T_UI)
    tavro_use_pch(${name} TEST UI)
  else()
    tavro_use_pch(${name} TEST)
  endif()
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${name}_entries.cmake)
  file(GENERATE OUTPUT ${entries} CONTENT
"set(TAVRO_TEST_PROGRAM \"${name}\")
set(TAVRO_TEST_EXE \"$<TARGET_FILE:${name}>\")
set(TAVRO_TEST_DIR \"${CMAKE_CURRENT_BINARY_DIR}\")
set(TAVRO_TEST_TIMEOUT ${TAVRO_TEST_TIMEOUT})
set(TAVRO_TEST_PER_ENTRY ${TAVRO_TEST_PER_ENTRY})
include(\"${_tavro_test_entries}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${entries})
endfunction()

# tavro_bench(<name> [LIBS <targets>...]): a Google Benchmark program from the folder's .cpp files.
function(tavro_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  tavro_use_pch(${name})
endfunction()
