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
function(xan_test exe)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} xan_test_support GTest::gtest_main)
  target_precompile_headers(${exe} REUSE_FROM xan_test_support)
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  # The whole executable once more in an order of its own, so that a test that leans on what
  # another left behind fails; the seed it printed repeats the order (--gtest_random_seed).
  add_test(NAME ${exe}.shuffled COMMAND ${exe} --gtest_shuffle)
  set_tests_properties(${exe}.shuffled PROPERTIES TIMEOUT 1200)
endfunction()

# A coverage-guided fuzzer (clang builds with XAN_FUZZ, run by scripts/fuzz.sh): the engine
# brings its own main.
function(xan_fuzz_target exe)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
  target_compile_options(${exe} PRIVATE -fsanitize=fuzzer)
  target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
endfunction()
