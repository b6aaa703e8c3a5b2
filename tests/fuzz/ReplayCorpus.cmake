# A fuzz target's pass over its inputs in a build without the fuzzing engine: the target writes
# its seeds afresh (they follow the writers of the tree), then replays them and the inputs kept
# for it (a target may have none kept yet).  cmake -DTARGET=<executable> -DSEEDS=<directory> -DCORPUS=<directory> -P ReplayCorpus.cmake
file(REMOVE_RECURSE "${SEEDS}")
set(ENV{XAN_FUZZ_SEEDS} "${SEEDS}")
execute_process(COMMAND "${TARGET}" RESULT_VARIABLE status)
unset(ENV{XAN_FUZZ_SEEDS})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET} could not write its seeds: ${status}")
endif()
set(inputs "${SEEDS}")
if(IS_DIRECTORY "${CORPUS}")
  list(APPEND inputs "${CORPUS}")
endif()
execute_process(COMMAND "${TARGET}" ${inputs} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed on an input: ${status}")
endif()
