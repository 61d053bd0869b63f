#!/usr/bin/env bash
# Builds the benchmarks in release mode into build-bench/ and runs them.
# Usage: scripts/bench.sh [name-filter]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOSTVANE_BENCH=ON \
      -DPOSTVANE_TESTS=OFF >/dev/null
# Only the benchmarks asked for (and the libraries they use) are built.
targets=()
for source in bench/*_bench.cpp; do
    name="$(basename "$source" .cpp)"
    case "$name" in *"${1:-}"*) targets+=("$name") ;; esac
done
cmake --build build-bench -j "$(nproc)" --target "${targets[@]}"
for b in build-bench/bench/*_bench; do
    case "$b" in *"${1:-}"*) echo "== $b"; "$b" ;; esac
done
