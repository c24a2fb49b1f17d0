# Every room's sources are the *.cpp files of its folders; files ending in
# _test.cpp go to the room's test executable instead of the library.
function(vessa_room_sources out_sources out_tests)
  set(sources)
  set(tests)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    foreach(f IN LISTS found)
      if(f MATCHES "_test\\.cpp$")
        list(APPEND tests "${f}")
      else()
        list(APPEND sources "${f}")
      endif()
    endforeach()
  endforeach()
  set(${out_sources} "${sources}" PARENT_SCOPE)
  set(${out_tests} "${tests}" PARENT_SCOPE)
endfunction()

# One test executable per library, registered with ctest as one test, NAME,
# run whole: a start of the sanitizer build costs about a fifth of a second,
# several times what most cases take, and a failed case is named in the
# test's output.  EACH_CASE registers each case as a test of its own
# instead, for a program whose cases need a process of their own.  The
# 32-bit tree builds only those named in VESSA_X86_TESTS and lists each as
# one test, x86.NAME, run whole (under the emulator each start is slow)
# under VESSA_X86_TEST_RUNNER, the words that start a 32-bit program on a
# 32-bit system where one can be had, as cmake/x86_build.cmake chooses them
# for every test; the main tree's ctest runs them.
function(vessa_add_tests name)
  cmake_parse_arguments(T "EACH_CASE" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES OR (VESSA_X86_FLAVOUR AND NOT name IN_LIST VESSA_X86_TESTS))
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VESSA_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/testdata")
  # A test program's own code is assertion macros, whose optimisation (with
  # the sanitizers' checks, the most of a build's time) speeds up nothing
  # the tests measure: it is compiled without, the code under test with the
  # build's flags.
  target_compile_options(${name} PRIVATE -O0)
  if(VESSA_X86_FLAVOUR)
    string(CONCAT lines
      "add_test(x86.${name} ${VESSA_X86_TEST_RUNNER} \"$<TARGET_FILE:${name}>\")\n"
      "set_tests_properties(x86.${name} PROPERTIES WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\"\n"
      "  ENVIRONMENT \"${VESSA_X86_TEST_ENVIRONMENT}\")\n")
    set_property(GLOBAL APPEND_STRING PROPERTY VESSA_X86_TEST_LIST "${lines}")
    return()
  endif()
  if(T_EACH_CASE)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "VESSA_BUILD_DIR=${PROJECT_BINARY_DIR}")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       ENVIRONMENT "VESSA_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# A benchmark program, built with -DVESSA_BENCHMARKS=ON in the main tree.
# ctest runs each once for a moment (label "benchmark"), so that a
# benchmark that stops building or running is seen where its figures are
# not read; they are read from a Release tree, as the README says.
function(vessa_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VESSA_BENCHMARKS OR VESSA_X86_FLAVOUR)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  add_test(NAME benchmark.${name} COMMAND ${name} --benchmark_min_time=0.01)
  set_tests_properties(benchmark.${name} PROPERTIES LABELS benchmark)
endfunction()

# In the 32-bit tree: x86_tests.cmake, its tests for the main tree's ctest.
function(vessa_list_x86_tests)
  get_property(test_list GLOBAL PROPERTY VESSA_X86_TEST_LIST)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/x86_tests.cmake CONTENT "${test_list}")
endfunction()
