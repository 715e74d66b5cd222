# Helpers that every folder uses to declare its library, program, tests,
# fuzz targets and benchmarks.

set(BP_WARNINGS -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(BP_FUZZ_DEFAULT ON)
else()
  set(BP_FUZZ_DEFAULT OFF)
endif()
option(BP_FUZZ "Build libFuzzer targets (needs clang)" ${BP_FUZZ_DEFAULT})
set(BP_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under ctest")

set(CMAKE_AUTOMOC ON)

# TRUE when every bp_ library among the given dependencies is configured, so
# that a narrowed BP_FOLDERS leaves out what cannot be built.
function(bp_deps_present out)
  set(ok TRUE)
  foreach(d IN LISTS ARGN)
    if(d MATCHES "^bp_" AND NOT TARGET ${d})
      set(ok FALSE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# bp_add_library(NAME SOURCES ... DEPS ...)
# A static library of one folder. Its sources and dependencies are recorded
# so that a fuzz target can compile an instrumented copy.
function(bp_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BP_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set(abs)
  foreach(s IN LISTS A_SOURCES)
    get_filename_component(p ${s} ABSOLUTE)
    list(APPEND abs ${p})
  endforeach()
  set_property(GLOBAL PROPERTY BP_SOURCES_${name} ${abs})
  set_property(GLOBAL PROPERTY BP_DEPS_${name} ${A_DEPS})
  set_property(GLOBAL PROPERTY BP_INCLUDE_${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# An executable of ours from SOURCES linked with DEPS and the given extra
# libraries; built is set FALSE when a bp_ dependency is not configured.
function(bp_executable name extra)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ENV" ${ARGN})
  bp_deps_present(ok ${A_DEPS})
  set(built ${ok} PARENT_SCOPE)
  if(NOT ok)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${BP_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${extra})
endfunction()

# bp_add_program(NAME SOURCES ... DEPS ...)
function(bp_add_program name)
  bp_executable(${name} "" ${ARGN})
  if(built)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
endfunction()

# bp_add_test(NAME SOURCES ... DEPS ... [ENV var=value ...])
# A GoogleTest program; each test case becomes one ctest test.
function(bp_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ENV" ${ARGN})
  bp_executable(${name} bp_testmain ${ARGN})
  if(NOT built)
    return()
  endif()
  target_compile_definitions(${name} PRIVATE
    BP_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    BP_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${A_ENV}")
endfunction()

# bp_test_beside_program(TEST PROGRAM)
# Puts a link to the suite's PROGRAM into TEST's folder, where the code
# under test looks for the suite's helper programs (beside the running
# program), and builds PROGRAM first.
function(bp_test_beside_program test program)
  if(TARGET ${test} AND TARGET ${program})
    add_dependencies(${test} ${program})
    add_custom_command(TARGET ${test} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${program}>
        $<TARGET_FILE_DIR:${test}>/$<TARGET_FILE_NAME:${program}>)
  endif()
endfunction()

# bp_add_fuzz(NAME SOURCES ... INSTRUMENT lib ... [CORPUS dir])
# A libFuzzer target that compiles instrumented copies of the listed
# libraries, and a ctest test that runs it for BP_FUZZ_SECONDS.
function(bp_add_fuzz name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;INSTRUMENT" ${ARGN})
  bp_deps_present(ok ${A_INSTRUMENT})
  if(NOT ok)
    return()
  endif()
  set(srcs ${A_SOURCES})
  set(deps)
  set(incs)
  foreach(lib IN LISTS A_INSTRUMENT)
    get_property(s GLOBAL PROPERTY BP_SOURCES_${lib})
    get_property(d GLOBAL PROPERTY BP_DEPS_${lib})
    get_property(i GLOBAL PROPERTY BP_INCLUDE_${lib})
    list(APPEND srcs ${s})
    list(APPEND deps ${d})
    list(APPEND incs ${i})
  endforeach()
  list(REMOVE_ITEM deps ${A_INSTRUMENT})
  list(REMOVE_DUPLICATES deps)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${incs})
  set(san -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_compile_options(${name} PRIVATE ${san} -g -O1)
  target_link_options(${name} PRIVATE ${san})
  target_link_libraries(${name} PRIVATE ${deps})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeds)
  if(A_CORPUS)
    get_filename_component(seeds ${A_CORPUS} ABSOLUTE)
  endif()
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${BP_FUZZ_SECONDS} -timeout=10
            -rss_limit_mb=2048 -print_final_stats=1 ${corpus} ${seeds})
  # The target's own runtime folder, so that nothing is left in /tmp.
  set(runtime ${CMAKE_CURRENT_BINARY_DIR}/${name}-runtime)
  file(MAKE_DIRECTORY ${runtime})
  file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;XDG_RUNTIME_DIR=${runtime}")
endfunction()

# bp_add_bench(NAME SOURCES ... DEPS ...)
function(bp_add_bench name)
  bp_executable(${name} benchmark::benchmark ${ARGN})
  if(built)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endif()
endfunction()

# Adds every subfolder of dir that has a CMakeLists.txt.
function(bp_add_subfolders dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child} ${CMAKE_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()
