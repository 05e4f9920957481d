# The build functions of the suite. A library directory calls suite_library,
# a program directory suite_program with its tests; see the README, "How a
# program is built".

# Where every program lands; the tests and benchmarks find programs here.
set(SUITE_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

# suite_library(name sources...): one static library; includes are spelled
# from the top of the tree ("zsf/zsf.hpp").
function(suite_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Every program of the suite (suite_program adds each): what `make demo`
# builds, the tests left out even where they are configured.
add_custom_target(suite_programs)

# The shared precompiled GoogleTest header, made once and reused by every
# test executable. Its source is written only when missing or different, so
# that configuring again does not make it, and every test, compile anew.
if(SUITE_TESTS)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/suite_gtest_pch.cpp CONTENT "// precompiled header holder\n")
  add_library(suite_gtest_pch OBJECT ${PROJECT_BINARY_DIR}/suite_gtest_pch.cpp)
  target_link_libraries(suite_gtest_pch PRIVATE GTest::gtest)
  target_precompile_headers(suite_gtest_pch PRIVATE <gtest/gtest.h> <string> <vector> <filesystem>)
endif()

# suite_test(name SOURCES files... LIBS libs...): a GoogleTest executable run
# by CTest, linked with the test kit (runtime_testing). Built only with
# SUITE_TESTS=ON. TEST_DATA_DIR names the directory's golden files
# (tests/data/).
function(suite_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_TESTS)
    # A placeholder that is never built, so that target_* calls made on the
    # test target after this one stay valid in a build without tests.
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} runtime_testing GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  # GCC 12 reports -Warray-bounds, -Wstringop-overflow and -Wrestrict inside
  # libstdc++'s inlined string copies for the chains of string concatenation
  # that expected texts are made of, where nothing is out of bounds; the
  # suite's own library and program code keeps these checks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
  endif()
  target_precompile_headers(${name} REUSE_FROM suite_gtest_pch)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# suite_program(name SOURCES files... LIBS libs... [TESTS files... [TEST_LIBS libs...]]):
# one program of the suite, in ${SUITE_BIN_DIR}. With TESTS, the test
# executable <name>_tests (linked with LIBS and TEST_LIBS) is built after the
# program and finds it through the macro PROGRAM (its full path).
function(suite_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS;TESTS;TEST_LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_BIN_DIR})
  add_dependencies(suite_programs ${name})
  if(P_TESTS)
    suite_test(${name}_tests SOURCES ${P_TESTS} LIBS ${P_LIBS} ${P_TEST_LIBS})
    target_compile_definitions(${name}_tests PRIVATE PROGRAM="$<TARGET_FILE:${name}>")
    add_dependencies(${name}_tests ${name})
  endif()
endfunction()

# suite_fuzz(<target> SOURCES <files> LIBS <libs>): one libFuzzer executable
# in <build>/fuzz/, built by the target fuzz_targets.
function(suite_fuzz name)
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(fuzz_targets ${name})
endfunction()
