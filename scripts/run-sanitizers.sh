#!/usr/bin/env bash
# Builds TarnDeck and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs every test there, the end-to-end runs too:
#   scripts/run-sanitizers.sh [CTEST ARGUMENTS...]   (e.g. -R KeyDecoder, -LE e2e)
# Any report fails the run. A report stops the program that made it; all of
# them, the ones of the programs the end-to-end tests start included, are
# written to build-asan/sanitizer-logs/ and shown at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTARNDECK_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

logs="$PWD/$build/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$logs/ubsan:print_stacktrace=1:halt_on_error=1"

status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 "$@" || status=$?
if compgen -G "$logs/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  cat "$logs"/* >&2
  status=1
fi
exit "$status"
