#!/usr/bin/env bash
# Installs what the build, the program and the tests need on Debian 12, and
# nothing when all of it is there already. Run as root (or with sudo at hand).
# Usage: scripts/install-deps.sh [--tests]   (--tests also fetches the npm test peers)
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done < scripts/apt-packages.txt
# Node.js may come from another source than Debian's packages: only its commands count.
if ! command -v node >/dev/null 2>&1; then missing+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ "${1:-}" = "--tests" ]; then
    if [ -f tests/package.json ]; then
        if [ ! -d tests/node_modules ] || [ tests/package.json -nt tests/node_modules ] \
            || { [ -f tests/package-lock.json ] && [ tests/package-lock.json -nt tests/node_modules ]; }; then
            npm_log="$(mktemp)"
            if ! (cd tests && if [ -f package-lock.json ]; then npm ci --no-audit --no-fund; \
                              else npm install --no-audit --no-fund; fi) >"$npm_log" 2>&1; then
                echo "Installing the npm test peers failed:" >&2
                cat "$npm_log" >&2
                rm -f "$npm_log"
                exit 1
            fi
            rm -f "$npm_log"
            touch tests/node_modules
        fi
    fi
fi
