#!/usr/bin/env bash
# The bash completion of tarn, as a table of command lines and what they
# complete to, in a folder holding an installation whose TARNDECK.CFG lists
# two games (one in lower case) among other lines.
set -u
completion=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
# A HOME of the test's own: nothing of the user's installation is completed.
export HOME=$folder/home XDG_CONFIG_HOME=$folder/home/.config XDG_DATA_HOME=$folder/home/.local/share \
  XDG_STATE_HOME=$folder/home/.local/state XDG_CACHE_HOME=$folder/home/.cache LESSHISTFILE=$folder/home/.lesshst
unset XDG_RUNTIME_DIR
mkdir -p "$HOME"
printf 'BAT My games\r\nWL6 Wolfenstein 3-D\r\nsod Spear of Destiny\r\nREM WL1 is not listed\r\nMEN Edit\r\n' >TARNDECK.CFG
printf '000 Original levels\r\nB01 Castle\r\nb02 Remix\r\n' >LEVELS.WL6
printf 'ecwolf\t/usr/games/ecwolf\r\nDOSBOX\tWOLF3D\r\n' >ENGINES.WL6
mkdir -p games/WOLF3D other
printf 'VSI Planet Strike\n' >other/TARNDECK.CFG

failures=0
# expect "words of the line, the last one being completed" "expected completions"
expect() {
  local line=$1 wanted=$2 got
  got=$(bash -c 'source "$1"; read -r -a COMP_WORDS <<<"$2"; [[ $2 == *" " ]] && COMP_WORDS+=("");
                 COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tarn; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " " | sed "s/ *$//"' \
        _ "$completion" "$line")
  if [[ $got != "$wanted" ]]; then
    echo "FAIL: '$line' completed to '$got', expected '$wanted'"
    failures=$((failures + 1))
  fi
}

expect "tarn im" "import"
expect "tarn --he" "--help"
expect "tarn import " "SOD WL6"
expect "tarn import w" "WL6"
expect "tarn import --program other " "VSI"
expect "tarn remove s" "SOD"
expect "tarn desktop w" "WL6"
expect "tarn desktop --graphics A01 w" "WL6"
expect "tarn desktop WL6 --r" "--remove"
expect "tarn import --d" "--dry-run"
expect "tarn play " "SOD WL6"
expect "tarn play WL6 --d" "--dry-run"
expect "tarn play WL6 --levels b" "B01 B02"
expect "tarn add-game games/WOLF3D --engine " "bstone command dosbox dosbox-staging dosbox-x ecwolf lzwolf wolf4sdl"
expect "tarn add-game games/WOLF3D --engine EC" "ecwolf"
expect "tarn play WL6 --engine " "dosbox ecwolf"
expect "tarn play wl6 --engine d" "dosbox"
expect "tarn play SOD --engine " ""
expect "tarn play WL6 --engine dosbox --dr" "--dry-run"
expect "tarn play WL6 --levels B01 --gr" "--graphics"
expect "tarn play sod --levels " ""
expect "tarn add-game gam" "games"
expect "tarn add-game --id S" "SDM SOD"
expect "tarn scan --a" "--add"
expect "tarn check oth" "other"
TARNDECK_HOME=$folder/other expect "tarn import " "VSI"

[[ $failures == 0 ]] && echo "all completions as expected"
exit $((failures > 0))
