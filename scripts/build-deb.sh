#!/usr/bin/env bash
# Builds the Debian package of TarnDeck in build-deb/ (installs what is
# missing first) and prints its path:
#   scripts/build-deb.sh [CMAKE OPTIONS...]    e.g. -DTARNDECK_STATIC_PROGRAMS=OFF
# then: sudo apt install ./build-deb/tarndeck_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
build=build-deb
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/tarndeck_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/tarndeck_*.deb
