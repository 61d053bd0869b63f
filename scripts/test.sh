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

# The programs of the tests that run threads and the ctest names of those tests: the
# core's (account load and save workers with the busy flag, the mailout worker and its
# observer, update downloads) and the window's (the GUI thread's task queue, the busy
# popup, the mailout observer, the main window's load worker, re-entry during a
# mailout, the update wizard, a whole mailout from the window to the npm smtp-server).
tsan_core_targets=(threads_data threads_mail integration_update)
tsan_core_tests='^threads_(data|mail)\.|^integration_update\.'
tsan_window_targets=(widget_gui_task_queue_test widget_busy_popup_test
    widget_mailout_window_observer_test widget_main_window_test widget_window_reentry_test
    widget_update_wizard_test integration_window_mailout)
tsan_window_tests='^widget_(gui_task_queue|busy_popup|mailout_window_observer|main_window|window_reentry|update_wizard)_test$|^integration_window_mailout$'

tsan_stage() {
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOSTVANE_TSAN=ON >/dev/null
    cmake --build build-tsan -j "$(nproc)" --target "${tsan_core_targets[@]}"
    # Suppressions name only Qt's and the system libraries' own internals.
    local options="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
    TSAN_OPTIONS="$options" \
        ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R "$tsan_core_tests"
    cmake --build build-tsan -j "$(nproc)" --target "${tsan_window_targets[@]}"
    # Qt is not built with ThreadSanitizer: what its own code does is left out
    # (ignore_noninstrumented_modules), so its locks and waits, which the sanitizer
    # cannot see, raise nothing. Our code hands work between threads only through
    # locks it can see (ui/gui_task_queue), so its races are still found.
    TSAN_OPTIONS="$options ignore_noninstrumented_modules=1" \
        ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R "$tsan_window_tests"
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
