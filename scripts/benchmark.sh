#!/bin/bash
# Times full runs of both programs over a generated result set, next to `wc -l` over the same files.
#
#     bash scripts/benchmark.sh [<megabytes>] [<build directory>]
#
# Builds the programs and the result-set generator optimised (default build directory: build-bench),
# writes a result set of about the given size (default 1000 MB) with the project's own writers into
# a fresh temporary directory, then runs quorvex for the general report and each of the four report
# types and tessamor over it under LANG=C, and the general report again under C.UTF-8 and
# ja_JP.UTF-8, printing wall and CPU seconds, MB/s and peak resident memory of each run. It does
# the same over a second set of that size with the shapes of large projects (names related from
# tens of thousands of places, declared again in every source, long diagnostic lists per
# function), and the general report under C.UTF-8 and ja_JP.UTF-8 over a plain set whose folder
# of sources, sources and namespaces are named in Japanese. The sets are removed at the end unless XAN_BENCH_KEEP=1; XAN_BENCH_JOBS=N limits
# the build's parallel jobs.
# XAN_BENCH_SETS=DIR keeps the sets in DIR/plain-<megabytes> and DIR/shapes-<megabytes> instead, and
# reuses a set already written there, so that two builds run over the same bytes.
# XAN_BENCH_SECTIONS=DIR writes the sha256 sums of each run's sections, sorted by name, to
# DIR/<set>/<run with spaces as '-'>.sha256 (e.g. DIR/plain-250/quorvex-General-Report.sha256), so
# that two builds' sections over the same sets compare with `diff -r`.
# Needs GNU time (/usr/bin/time) for the figures.
set -euo pipefail

megabytes=${1:-1000}
build=${2:-build-bench}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ ! -x /usr/bin/time ]; then
    echo "benchmark: GNU time (/usr/bin/time) is missing; on Debian: apt-get install time" >&2
    exit 2
fi

# A build directory configured before keeps its settings (it should be an optimised one).
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DXAN_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target quorvex tessamor xan_read_bench ${XAN_BENCH_JOBS:+-j "$XAN_BENCH_JOBS"} >/dev/null

build=$(cd "$build" && pwd)
quorvex=$build/reports/standard/quorvex
tessamor=$build/template_usage/tessamor
export LANG=C
unset BRIXPPRCPATH
sets=()
trap '[ "${XAN_BENCH_KEEP:-0}" = 1 ] || rm -rf "${sets[@]}"' EXIT

# One timed run: the label, then the command. Prints wall and CPU seconds, MB/s, peak resident
# memory and the ratio of wall times to wc -l.
measure() {
    local label=$1
    shift
    local figures="$work/time.txt"
    # Each run starts from the result files alone: sections and the project's own results go.
    rm -f "$out"/*.tamf.xml "$out"/proj.err "$out"/proj.met
    (cd "$work" && /usr/bin/time -o "$figures" -f '%e %U %S %M' "$@" >"$work/stdout" 2>"$work/stderr") ||
        echo "  ($label ended with a failure status; see $work/stderr)"
    keep_sums "$label"
    # GNU time puts a line "Command exited with non-zero status N" before the figures of a run
    # that failed (a failed analysis of the Quality report ends with 1): the figures are last.
    read -r seconds user system kilobytes < <(tail -n 1 "$figures")
    awk -v label="$label" -v s="$seconds" -v cpu="$(awk -v u="$user" -v y="$system" 'BEGIN { print u + y }')" \
        -v kb="$kilobytes" -v bytes="$bytes" -v wc="$wc_seconds" \
        'BEGIN {
            if (s < 0.01) s = 0.01
            ratio = wc == "" ? "" : sprintf("%7.1fx", s / wc)
            printf "%-28s %8.2f s %8.2f s %9.1f MB/s %9.1f MB %s\n", label, s, cpu, bytes / 1e6 / s, kb / 1024, ratio
        }'
}

# With XAN_BENCH_SECTIONS, the sums of the sections a run wrote (none for wc -l).
keep_sums() {
    [ -n "${XAN_BENCH_SECTIONS:-}" ] && [ "$1" != "wc -l" ] || return 0
    mkdir -p "$XAN_BENCH_SECTIONS/$set_name"
    (cd "$out" && find . -maxdepth 1 -name '*.tamf.xml' -printf '%f\n' | LC_ALL=C sort |
        xargs -r -d '\n' sha256sum) >"$XAN_BENCH_SECTIONS/$set_name/${1// /-}.sha256"
}

# Writes a set (the generator's extra word, if any, names its shapes) under the name given first
# unless it is there already, and times `wc -l` over it.
prepare_set() {
    set_name=$1
    shift
    if [ -n "${XAN_BENCH_SETS:-}" ]; then
        set_dir=$XAN_BENCH_SETS/$set_name
    else
        set_dir=$(mktemp -d "${TMPDIR:-/tmp}/xan-bench.XXXXXXXX")
        sets+=("$set_dir")
    fi
    # The generator writes the file list last: a set without one is incomplete.
    if [ ! -f "$set_dir/files.txt" ]; then
        echo "writing about $megabytes MB of result files $* into $set_dir"
        "$build/bench/xan_read_bench" "$set_dir" "$megabytes" "$@"
    fi
    bytes=$(xargs stat -c %s <"$set_dir/files.txt" | awk '{ sum += $1 } END { print sum }')
    out=$set_dir/out
    work=$set_dir/run
    mkdir -p "$work"
    export BRIXPPBIN=$set_dir/bin HOME=$set_dir

    printf '\n%.1f MB of result files (%d files) %s\n' "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')" \
        "$(wc -l <"$set_dir/files.txt")" "$*"
    printf '%-28s %10s %10s %14s %12s %8s\n' "run" "wall" "CPU" "throughput" "peak RSS" "/ wc -l"
    wc_seconds=
    measure "wc -l" sh -c "xargs wc -l < '$set_dir/files.txt' > /dev/null"
    wc_seconds=$(awk '{ print ($1 < 0.01 ? 0.01 : $1) }' "$work/time.txt")
    # The Quality report's metric lists are JSON arrays: their texts take double quotes.
    common=(brixpp -cmaf "$out/proj" -op "$out"
        -po 'Quality Report::function_metrics=["STCYC","STLIN"]'
        -po 'Quality Report::class_metrics=["STNOP","STMTH","STWMC"]')
}

# Writes a set (the generator's extra word, if any, names its shapes) and times every run over it.
bench_set() {
    prepare_set "${1:-plain}-$megabytes" "$@"
    for type in "General Report" "Code Review Report" "Compliance Report" "Quality Report" \
        "Suppression Report"; do
        measure "quorvex $type" "$quorvex" "${common[@]}" -po "wend::report_type=$type" \
            -list "$set_dir/sources.txt"
    done
    measure "tessamor" "$tessamor" brixpp -cmaf "$out/proj" -op "$out" -list "$set_dir/sources.txt"
    # The general report again under UTF-8 locales: a Japanese one reads the result files through
    # the internal encoding, which should cost little more than the plain one.
    for locale in C.UTF-8 ja_JP.UTF-8; do
        measure "quorvex General Report $locale" env LANG="$locale" "$quorvex" "${common[@]}" \
            -po "wend::report_type=General Report" -list "$set_dir/sources.txt"
    done
}

# The general report over the plain set with its folder of sources, its sources and namespaces
# named in Japanese, under C.UTF-8 and ja_JP.UTF-8. A diagnostic file holds its names in the
# internal encoding of the locale it was written under: each locale reads a set written under it.
bench_japanese_names() {
    for locale in C.UTF-8 ja_JP.UTF-8; do
        LANG=$locale prepare_set "japanese-$locale-$megabytes" japanese
        measure "quorvex General Report $locale" env LANG="$locale" "$quorvex" "${common[@]}" \
            -po "wend::report_type=General Report" -list "$set_dir/sources.txt"
    done
}

bench_set
bench_set shapes
bench_japanese_names
