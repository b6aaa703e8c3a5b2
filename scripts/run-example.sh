#!/usr/bin/env bash
# Installs what is missing, builds both programs and the example's result-file generator, then
# runs quorvex for every report type and tessamor on the bundled example. Each run gets a
# directory of its own with freshly written result files, since a run continues the diagnostic
# file of its cross-module base name. JOBS sets how many compile jobs run at once (default: one a
# core).
#
#     bash scripts/run-example.sh [output directory]    (default: example-output)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh example
build=${XAN_EXAMPLE_BUILD_DIR:-build-example}
cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DXAN_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target quorvex tessamor xan_example_generator
build=$(cd "$build" && pwd)
out=${1:-$root/example-output}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The sources in the order the analyser was given them.
sources=()
for s in main.cpp shape.cpp circle.cpp rect.cpp summary.cpp stacks.cpp registry.cpp buffer.c \
    checksum.c strutil.c config.c list.c; do
  sources+=("$root/examples/project/src/$s")
done

# run <directory> <program> [words...]: fresh results, then the program in that directory with
# the example's bin directory and no product settings of the caller's environment.
run() {
  local dir=$out/$1 program=$2
  shift 2
  rm -rf "$dir"
  "$build/examples/generator/xan_example_generator" "$root/examples" "$dir"
  (cd "$dir" && env -u BRIXPPOUTPATH -u BRIXPPRCPATH -u BRIXPPTEMPFILES HOME="$dir" \
    BRIXPPBIN="$root/examples/bin" "$program" brixpp -cmaf example "$@" "${sources[@]}")
  echo "  $dir"
}

echo "Section files (.tamf.xml):"
run general "$build/reports/standard/quorvex"
for type in "Code Review" Compliance Quality Suppression; do
  slug=$(echo "$type" | tr 'A-Z ' 'a-z-')
  run "$slug" "$build/reports/standard/quorvex" -po "wend::report_type=$type Report"
done
run template-usage "$build/template_usage/tessamor" \
  -po "wend::report_type=Template Usage Report"
