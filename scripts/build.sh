#!/usr/bin/env bash
# Configures and builds into build/. Usage: scripts/build.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=OFF
build_type=RelWithDebInfo
if [ "${1:-}" = "--sanitize" ]; then sanitize=ON; build_type=Debug; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DPOSTVANE_SANITIZE="$sanitize" >/dev/null
cmake --build build -j "$(nproc)"
