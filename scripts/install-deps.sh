#!/usr/bin/env bash
# Installs what TarnDeck needs to build and test on Debian, when it is missing.
set -euo pipefail
packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libvterm-dev less)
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
