#!/usr/bin/env bash
# Installs what TarnDeck needs to build and test on Debian, when it is missing:
#   scripts/install-deps.sh          the build, the tests and the benchmarks, and DOSBox
#                                    for real DOS games (and their end-to-end test)
#   scripts/install-deps.sh --fuzz   and clang with libFuzzer for fuzz/
#   scripts/install-deps.sh --run    only what the two programs need to build and run
#   scripts/install-deps.sh --package  that and what cpack needs for the Debian package
set -euo pipefail
run=(cmake g++ make pkg-config libncurses-dev libarchive-dev nettle-dev less)
# cpack finds the package's library dependencies with dpkg-shlibdeps, and
# the programs among the files with file.
package=(dpkg-dev file)
packages=("${run[@]}" "${package[@]}" libgtest-dev libvterm-dev dosbox strace desktop-file-utils lintian)
if [ "${1:-}" = "--run" ]; then
  packages=("${run[@]}")
fi
if [ "${1:-}" = "--package" ]; then
  packages=("${run[@]}" "${package[@]}")
fi
if [ "${1:-}" = "--fuzz" ]; then
  # libFuzzer's runtime is only a recommendation of clang; llvm brings the
  # symbolizer that names the functions in a crash's stack.
  packages+=(clang libclang-rt-14-dev llvm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
