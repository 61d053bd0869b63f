#!/usr/bin/env bash
# Builds the Debian package: a release build into build-package/ (the test build in
# build/ is left alone), then CPack. Prints the path of the .deb.
# Usage: scripts/package.sh      Install: apt install ./build-package/postvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's hardening flags (fortified functions, full RELRO, PIE) as for any package.
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPOSTVANE_SANITIZE=OFF -DPOSTVANE_TESTS=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls -1 "$(pwd)"/build-package/postvane_*.deb
