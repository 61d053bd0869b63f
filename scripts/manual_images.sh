#!/usr/bin/env bash
# Copies the window pictures the widget tests saved into build/screenshots/ into
# res/help/images/, where the manuals show them. Run after a test run (scripts/test.sh
# or ctest in build/); the pictures are the real widgets, never drawn by hand.
# Usage: scripts/manual_images.sh [SCREENSHOT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
from="${1:-build/screenshots}"
to=res/help/images
mkdir -p "$to"
# manual picture name <- screenshot file name
while read -r target source; do
    case "$target" in ''|'#'*) continue ;; esac
    if [ -f "$from/$source" ]; then
        cp "$from/$source" "$to/$target"
        echo "$to/$target <- $source"
    else
        echo "missing: $from/$source (run the widget tests first)" >&2
        exit 1
    fi
done < scripts/manual_images.txt
