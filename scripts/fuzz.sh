#!/usr/bin/env bash
# Builds the libFuzzer harnesses under fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer; the core libraries only, no Qt) into build-fuzz/ and
# runs every harness for the given number of seconds (default 60).
#
# Usage: scripts/fuzz.sh [seconds] [harness ...]     e.g. scripts/fuzz.sh 10 smtp_reply
#
# Each harness starts from its seeds (fuzz/corpus/<name>/, never changed by a run)
# and its dictionary (fuzz/dict/<name>.dict, when there is one); what a run learns
# is kept in build-fuzz/corpus/<name>/ for the next run. A crash, leak, time-out or
# broken invariant is kept as fuzz/crashes/<name>/crash-<sha1> (time-out-..., leak-...);
# the run goes on with the other harnesses and ends with status 1. The figures of the
# run (executions, coverage) are printed at the end and kept in build-fuzz/fuzz-report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
case "$seconds" in ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [seconds] [harness ...]" >&2; exit 2 ;; esac

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPOSTVANE_FUZZ=ON -DPOSTVANE_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"

if [ "$#" -gt 0 ]; then
    harnesses=("$@")
else
    harnesses=()
    for source in fuzz/*_fuzzer.cpp; do
        name="$(basename "$source" _fuzzer.cpp)"
        harnesses+=("$name")
    done
fi

report=build-fuzz/fuzz-report.txt
printf '%-16s %8s %12s %10s %8s %8s  %s\n' harness seconds executions exec/s cov ft result >"$report"
failed=0
for name in "${harnesses[@]}"; do
    program="build-fuzz/fuzz/fuzz_$name"
    [ -x "$program" ] || { echo "no harness $name" >&2; exit 2; }
    corpus="build-fuzz/corpus/$name"
    crashes="fuzz/crashes/$name"
    mkdir -p "$corpus" "$crashes"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$crashes/")
    [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
    log="build-fuzz/fuzz-$name.log"
    echo "fuzzing $name for ${seconds}s"
    result=ok
    # stdin is closed so that nothing a harness opens by name can wait for input.
    if ! "$program" "${options[@]}" "$corpus" "${seeds[@]}" </dev/null >"$log" 2>&1; then
        result=FAILED
        failed=1
        grep -E "ERROR|invariant broken|Test unit written" "$log" | head -5 >&2 || true
    fi
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
    coverage="$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)"
    features="$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)"
    printf '%-16s %8s %12s %10s %8s %8s  %s\n' "$name" "$seconds" "${executions:-?}" \
        "${speed:-?}" "${coverage:-?}" "${features:-?}" "$result" >>"$report"
    rmdir "$crashes" 2>/dev/null || true
done
cat "$report"
exit "$failed"
