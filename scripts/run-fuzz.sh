#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs
# each for its share of SECONDS (default 60 in all). A crash, a sanitizer
# report, a hang of one input (10 s), a broken property or a leftover
# temporary folder fails the run:
#   scripts/run-fuzz.sh [SECONDS]
# The committed seeds in fuzz/corpus/<target>/ are only read; new inputs go to
# build-fuzz/corpus/<target>/, the input that failed to build-fuzz/artifacts/,
# each target's output to build-fuzz/logs/. One target longer by hand:
#   build-fuzz/fuzz/fuzz_menu_files -max_total_time=600 build-fuzz/corpus/menu_files fuzz/corpus/menu_files
# and a failing input again: build-fuzz/fuzz/fuzz_menu_files build-fuzz/artifacts/menu_files-crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(key_decoder batch_parser text_records menu_files import_source release_table vdf_reader engine_record)

scripts/install-deps.sh --fuzz
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNDECK_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

each=$((seconds / ${#targets[@]}))
[ "$each" -ge 1 ] || each=1
# The readers' temporary folders go below the build folder: an input that
# crashes leaves its folder there, not in the system's.
export TMPDIR="$PWD/$build/tmp"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
rm -rf "$build/artifacts"
mkdir -p "$build/artifacts" "$build/logs"

passed=0
failed=0
for target in "${targets[@]}"; do
  rm -rf "$TMPDIR"
  mkdir -p "$TMPDIR" "$build/corpus/$target"
  log="$build/logs/$target.log"
  status=0
  "$build/fuzz/fuzz_$target" -max_total_time="$each" -timeout=10 -max_len=4096 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ] && [ -n "$(ls -A "$TMPDIR")" ]; then
    echo "fuzz_$target left temporary files behind: $(ls -A "$TMPDIR")" >>"$log"
    status=1
  fi
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    echo "fuzz_$target: passed, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${each} s"
  else
    failed=$((failed + 1))
    echo "fuzz_$target: FAILED (exit $status); the end of $log:" >&2
    tail -n 60 "$log" >&2
  fi
done
rm -rf "$TMPDIR"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
