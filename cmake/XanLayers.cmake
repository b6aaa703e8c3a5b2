# A target's public include root holds only the folders it owns, so that code linked against it
# can include "foundation/U_Location.h" but not the headers of a layer it does not depend on.
function(xan_public_folders target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# One GoogleTest executable for the tests of one folder, each test registered with CTest.
# SHUFFLE_SKIP names tests (GoogleTest patterns) that the shuffled run leaves out: runs of a
# program in a child process, which leave nothing in the test process for another test to lean
# on and are the longest tests; "*" when every test is such a run (no shuffled run then).
function(xan_test exe)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;SHUFFLE_SKIP" ${ARGN})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} xan_test_support GTest::gtest_main)
  target_precompile_headers(${exe} REUSE_FROM xan_test_support)
  # No test measures its own time: the time-outs only end a run that hangs or went quadratic, and
  # leave a slow or shared machine several times the time the tests take on an idle one.
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  # The whole executable once more in an order of its own, so that a test that leans on what
  # another left behind fails; the seed it printed repeats the order (--gtest_random_seed).
  if(ARG_SHUFFLE_SKIP STREQUAL "*")
    return()
  endif()
  set(skip)
  if(ARG_SHUFFLE_SKIP)
    list(JOIN ARG_SHUFFLE_SKIP ":" patterns)
    set(skip --gtest_filter=-${patterns})
  endif()
  add_test(NAME ${exe}.shuffled COMMAND ${exe} --gtest_shuffle ${skip})
  # The shuffled runs are the longest single tests: started first, they overlap the many short
  # ones instead of running alone at the end.
  set_tests_properties(${exe}.shuffled PROPERTIES TIMEOUT 1200 COST 1000)
endfunction()

# A fuzz target. With XAN_FUZZ in a clang build it is a coverage-guided fuzzer (scripts/fuzz.sh),
# whose engine brings its own main. Otherwise it gets a main that replays inputs, and a test that
# has it write its seeds and replay them and the inputs kept in tests/fuzz/<name without fuzz_>:
# the corpus pass runs with the other tests, in their build, under their sanitizers.
function(xan_fuzz_target exe)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(XAN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${exe} ${ARG_SOURCES})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
    target_compile_options(${exe} PRIVATE -fsanitize=fuzzer)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    return()
  endif()
  add_executable(${exe} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
  string(REGEX REPLACE "^fuzz_" "" corpus ${exe})
  add_test(NAME ${exe}.corpus COMMAND ${CMAKE_COMMAND} -DTARGET=$<TARGET_FILE:${exe}>
    -DSEEDS=${CMAKE_CURRENT_BINARY_DIR}/${exe}-seeds
    -DCORPUS=${PROJECT_SOURCE_DIR}/tests/fuzz/${corpus}
    -P ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayCorpus.cmake)
  set_tests_properties(${exe}.corpus PROPERTIES TIMEOUT 300)
endfunction()
