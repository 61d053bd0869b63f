#!/usr/bin/env bash
# Installs what is missing, builds, and runs PostVane: the window when a display
# exists, otherwise a demonstration mailout in command mode to a local capture server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/postvane "$@"
fi
exec scripts/demo.sh
