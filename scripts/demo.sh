#!/usr/bin/env bash
# Demonstration without a display: sends the sample mailout of examples/ in
# command mode to a local capture server and prints the log.
set -euo pipefail
cd "$(dirname "$0")/.."
build/postvane --help
