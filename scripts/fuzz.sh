#!/usr/bin/env bash
# Builds the coverage-guided fuzzers with clang in a build directory of their own, has each write
# its seeds (result files, message, definition and configuration files of the bundled example,
# and every record kind with each field empty, missing, unterminated, negative and at the
# integer limits) and runs them on the seeds and the corpus kept in tests/fuzz/<target>.
#
#     bash scripts/fuzz.sh 0                         every target once over its fixed corpus
#     bash scripts/fuzz.sh all SECONDS [flags...]    every target for SECONDS each
#     bash scripts/fuzz.sh TARGET SECONDS [flags...] one target
#     bash scripts/fuzz.sh SECONDS [flags...]        the whole quorvex run, as before
#
# Targets: quorvex (a whole run), errfile_reader, metric_records, message_file,
# metric_definitions, config_file, scanner. XAN_FUZZ_JOBS targets run at once (default 1); more
# libFuzzer flags (-runs=N, -fork=N) follow the seconds. Findings are written to
# build-fuzz/findings/<target>; fix each with a regression case and keep its input in
# tests/fuzz/<target>, which the CI pass runs.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(quorvex errfile_reader metric_records message_file metric_definitions config_file scanner)
declare -A paths=(
  [quorvex]=tests/examples/fuzz_quorvex
  [errfile_reader]=tests/anlsrslt/files/fuzz_errfile_reader
  [metric_records]=tests/fuzz/fuzz_metric_records
  [message_file]=tests/fuzz/fuzz_message_file
  [metric_definitions]=tests/fuzz/fuzz_metric_definitions
  [config_file]=tests/fuzz/fuzz_config_file
  [scanner]=tests/fuzz/fuzz_scanner
)
chosen=("${targets[@]}")
seconds=0
case "${1:-60}" in
  all) seconds=${2:?seconds}; shift 2 ;;
  [0-9]*) seconds=$1; shift || true; [ "$seconds" -eq 0 ] || chosen=(quorvex) ;;
  *) [ -n "${paths[$1]:-}" ] || { echo "unknown fuzz target: $1" >&2; exit 2; }
     chosen=("$1"); seconds=${2:?seconds}; shift 2 ;;
esac
build=${XAN_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DXAN_SANITIZE=ON -DXAN_FUZZ=ON >/dev/null
executables=()
for target in "${chosen[@]}"; do executables+=("$(basename "${paths[$target]}")"); done
cmake --build "$build" --target "${executables[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# The reading layer's model lives for the process and takes in what every run reads, so a leak
# check after each input would report it all: leaks are checked at exit. What the readers print
# about refused input goes nowhere; the engine's and the sanitizers' reports stay.
flags=(-detect_leaks=0 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3)

run() {
  local target=$1 executable=$build/${paths[$1]}
  shift
  local seeds=$build/fuzz-seeds/$target
  rm -rf "$seeds"
  XAN_FUZZ_SEEDS=$seeds "$executable"
  mkdir -p "$build/findings/$target" "$build/fuzz-corpus/$target" "tests/fuzz/$target"
  if [ "$seconds" -eq 0 ]; then
    "$executable" "${flags[@]}" -artifact_prefix="$build/findings/$target/" -runs=0 "$@" \
      "$seeds" "tests/fuzz/$target"
  else
    # New inputs go to the build directory's corpus; the kept corpus and the seeds are only read.
    "$executable" "${flags[@]}" -artifact_prefix="$build/findings/$target/" \
      -max_total_time="$seconds" "$@" "$build/fuzz-corpus/$target" "$seeds" "tests/fuzz/$target"
  fi
}

mkdir -p "$build/findings"
status=0
jobs=${XAN_FUZZ_JOBS:-1}
for target in "${chosen[@]}"; do
  if [ "$jobs" -le 1 ]; then
    run "$target" "$@" 2>&1 | sed "s/^/[$target] /" || status=1
  else
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
    (run "$target" "$@" >"$build/findings/$target.log" 2>&1) &
  fi
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || status=1; done
exit $status
