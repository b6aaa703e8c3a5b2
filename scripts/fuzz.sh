#!/usr/bin/env bash
# Builds the fuzzer of a whole quorvex run with clang in a build directory of its own, writes its
# seeds (the bundled example's result files) and runs it for the given number of seconds on the
# seeds and the corpus kept in tests/fuzz/quorvex. With 0 seconds it only runs that fixed corpus
# once, as CI does. Findings are written to build-fuzz/findings; fix each with a regression case
# and keep its input in tests/fuzz/quorvex.
#
#     bash scripts/fuzz.sh [seconds] [more libFuzzer flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${XAN_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DXAN_SANITIZE=ON -DXAN_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_quorvex
seeds=$build/fuzz-seeds
rm -rf "$seeds"
XAN_FUZZ_SEEDS=$seeds "$build/tests/examples/fuzz_quorvex"
mkdir -p "$build/findings" "$build/fuzz-corpus" tests/fuzz/quorvex
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# The reading layer's model lives for the process and takes in what every run reads, so a leak
# check after each input would report it all: leaks are checked at exit.
flags=(-detect_leaks=0 -timeout=60 -rss_limit_mb=4096 -artifact_prefix="$build/findings/")
if [ "$seconds" -eq 0 ]; then
  "$build/tests/examples/fuzz_quorvex" "${flags[@]}" -runs=0 "$@" "$seeds" tests/fuzz/quorvex
else
  # New inputs go to the build directory's corpus; the kept corpus and the seeds are only read.
  "$build/tests/examples/fuzz_quorvex" "${flags[@]}" -max_total_time="$seconds" "$@" \
    "$build/fuzz-corpus" "$seeds" tests/fuzz/quorvex
fi
