#!/bin/sh
# Builds the programs and the benchmark, then runs it: bench/run.sh [--runs N]
# The start through tarn is compared with dialog and whiptail; where they are
# missing and apt-get can install them they are installed, else skipped.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNDECK_BENCH_BUILD:-$root/build-bench}
for tool in dialog whiptail; do
  command -v "$tool" >/dev/null 2>&1 && continue
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    apt-get install -y -q "$tool" >/dev/null 2>&1 || echo "bench: could not install $tool; its row is skipped" >&2
  else
    echo "bench: no $tool here; its row is skipped (apt-get install $tool)" >&2
  fi
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target tarndeck tarn tarn-import tarndeck_bench
TARNDECK_BUILD_DIR="$build" exec "$build/bench/tarndeck_bench" "$@"
