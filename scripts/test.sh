#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test; any failure or sanitizer report fails the run. JOBS sets how many compile
# and test jobs run at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs=${JOBS:-$(nproc)}
build=${XAN_BUILD_DIR:-build-test}
cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DXAN_SANITIZE=ON -DXAN_WERROR=ON
cmake --build "$build" -j"$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
ctest --test-dir "$build" -j"$jobs" --output-on-failure </dev/null
