#!/usr/bin/env bash
# Builds tarn (the menus are linked into it), writes a demo installation into demo/ (unless one
# is there already) and starts it.
#   scripts/run-demo.sh           keeps an existing demo/ with your changes
#   scripts/run-demo.sh --fresh   writes demo/ anew
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=0
case "${1:-}" in
  --fresh) fresh=1 ;;
  "") ;;
  *) echo "usage: scripts/run-demo.sh [--fresh]" >&2; exit 2 ;;
esac
scripts/install-deps.sh --run
if [ ! -x build/tarn ]; then
  echo "Building tarn (the first build takes about half a minute)..."
fi
# A build folder of the tests' is used as it is; a new one is set up for
# the programs alone, which need neither GoogleTest nor libvterm.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build -j "$(nproc)" --target tarn >/dev/null
if [ "$fresh" = 1 ]; then
  rm -rf demo
fi
if [ -d demo/TARNDECK ]; then
  echo "Starting the demo in demo/ as you left it (scripts/run-demo.sh --fresh writes it anew)."
else
  rm -rf demo
  build/tarn --make-demo demo
fi
exec build/tarn demo/TARNDECK
