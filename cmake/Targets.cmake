# Shared target set-up: warnings, include root, and the test/bench helpers.

# Applies the project's compile settings to one of our own targets.
function(mj_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${MJ_WERROR}>:-Werror>)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The kind of library the project's own libraries are built as. Shared in the test build: every
# test program then holds only its own tests instead of a copy of the engine and the game
# (under the sanitizers each copy is some 150 MB, and the suite has dozens of programs).
# Static elsewhere, so the released game is one self-contained program.
if(MJ_SHARED_LIBS)
  set(MJ_LIBRARY_KIND SHARED)
else()
  set(MJ_LIBRARY_KIND STATIC)
endif()

# mj_library(name [STATIC] SOURCES ... [LIBS ...] [PRIVATE_LIBS ...])
# The library of one subsystem; LIBS are public link dependencies. STATIC keeps it static in
# every build: a test helper that links GoogleTest must not carry a second copy of it.
function(mj_library name)
  cmake_parse_arguments(ARG "STATIC" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_STATIC)
    add_library(${name} STATIC ${ARG_SOURCES})
  else()
    add_library(${name} ${MJ_LIBRARY_KIND} ${ARG_SOURCES})
  endif()
  mj_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# Every test process runs through this launcher: data, cache, settings, home and temporary
# folders of its own, a fixed time zone and language (see the script).
set(MJ_TEST_LAUNCHER ${PROJECT_SOURCE_DIR}/tests/support/run-in-test-folders)

# mj_test(name SOURCES ... LIBS ... [TEST_PROPERTIES key value ...])
# One GoogleTest executable; its cases are discovered when CTest runs, and each runs as a
# process of its own through the launcher, with the engine clock frozen (the shared test
# main). TEST_PROPERTIES are set on every discovered case (fixtures, for example).
function(mj_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;TEST_PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mj_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock mergejar_test_main)
  target_compile_definitions(${name} PRIVATE MJ_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                             MJ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # CTest starts the program (to list its cases, and for each case) through the launcher,
  # which also sets the headless SDL drivers. A parameterised case keeps the name its suite
  # gives it (tests/support/CaseNames.h), without the printed parameter, so that its CTest
  # name is the same in every run.
  # The listing runs under the sanitizers beside the other tests: on a loaded machine it takes
  # far longer than CMake's default limit of 5 s, and a listing cut off drops the program's
  # tests from the run.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${MJ_TEST_LAUNCHER})
  if(ARG_TEST_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 300
                         PROPERTIES ${ARG_TEST_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 300)
  endif()
endfunction()

# mj_bench(name SOURCES ... LIBS ...)
# One Google Benchmark program, built by the "bench" target, not run by the tests.
function(mj_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  mj_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(bench ${name})
endfunction()

# Adds every direct sub-folder that has a CMakeLists.txt, in name order, so that
# folders can arrive one at a time without editing their parent. The glob is re-checked at
# build time, so a new folder is picked up without a manual re-configure.
function(mj_all_subdirs)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(child ${list_file} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()
