#!/usr/bin/env bash
# Builds TarnDeck, writes a fresh demo installation into demo/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
rm -rf demo
build/tarn --make-demo demo
exec build/tarn demo/TARNDECK
