#!/usr/bin/env bash
# Installs what is missing (apt and the npm test peers) and runs every test stage,
# the quickest to fail first:
#   1. the build with AddressSanitizer and UndefinedBehaviorSanitizer (build/) and
#      every test;
#   2. a short fuzzing run of every harness under fuzz/ (build-fuzz/, clang;
#      POSTVANE_FUZZ_SECONDS per harness, default 10);
#   3. the tests that use threads, built with ThreadSanitizer (build-tsan/).
# Usage: scripts/test.sh [--tsan | --fuzz]   (one stage alone: the TSan tests, or the
# fuzzing run)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen

# The programs of the core's tests that run threads (account load and save workers
# with the busy flag, the mailout worker and its observer, update downloads) and the
# ctest names of those tests.
tsan_targets=(threads_data threads_mail integration_update)
tsan_tests='^threads_(data|mail)\.|^integration_update\.'

tsan_stage() {
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOSTVANE_TSAN=ON >/dev/null
    cmake --build build-tsan -j "$(nproc)" --target "${tsan_targets[@]}"
    # Suppressions name only Qt's and the system libraries' own internals.
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
        ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R "$tsan_tests"
}

case "${1:-}" in
    --tsan) tsan_stage; exit 0 ;;
    --fuzz) scripts/fuzz.sh "${POSTVANE_FUZZ_SECONDS:-10}"; exit 0 ;;
    '') ;;
    *) echo "usage: scripts/test.sh [--tsan | --fuzz]" >&2; exit 2 ;;
esac

scripts/build.sh --sanitize
(cd build && ctest --output-on-failure -j "$(nproc)")
scripts/fuzz.sh "${POSTVANE_FUZZ_SECONDS:-10}"
tsan_stage
