#!/bin/sh
# Builds the programs and the benchmark, then runs it: bench/run.sh [--runs N]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNDECK_BENCH_BUILD:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target tarndeck tarn tarndeck_bench
TARNDECK_BUILD_DIR="$build" exec "$build/bench/tarndeck_bench" "$@"
