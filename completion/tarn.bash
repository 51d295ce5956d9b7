# bash completion for tarn: its commands, their options, folders where a
# folder is asked for, and the game ids of the installation's TARNDECK.CFG.

# The program folder tarn would use: --program DIR or a folder argument,
# else $TARNDECK_HOME, else the current folder when it holds TARNDECK.CFG,
# else ~/.local/share/tarndeck.
_tarn_program_folder() {
  local i
  for ((i = 1; i < ${#COMP_WORDS[@]} - 1; i++)); do
    if [[ ${COMP_WORDS[i]} == --program ]]; then
      printf '%s\n' "${COMP_WORDS[i + 1]}"
      return
    fi
  done
  if [[ -n ${TARNDECK_HOME:-} ]]; then
    printf '%s\n' "$TARNDECK_HOME"
  elif compgen -G '[Tt][Aa][Rr][Nn][Dd][Ee][Cc][Kk].[Cc][Ff][Gg]' >/dev/null; then
    printf '.\n'
  else
    printf '%s\n' "${XDG_DATA_HOME:-$HOME/.local/share}/tarndeck"
  fi
}

# The game ids the installation's main menu lists (columns 1-3 of its lines).
_tarn_game_ids() {
  local folder file line id
  folder=$(_tarn_program_folder)
  for file in "$folder"/[Tt][Aa][Rr][Nn][Dd][Ee][Cc][Kk].[Cc][Ff][Gg]; do
    [[ -f $file ]] || continue
    while IFS= read -r line || [[ -n $line ]]; do
      id=${line:0:3}
      id=${id^^}
      case $id in
        WL6 | WL1 | WL0 | SOD | SDM | BS6 | VSI) printf '%s\n' "$id" ;;
      esac
    done <"$file"
  done | sort -u
}

# Which argument of the command the word being completed is (1 for the
# first), options and their values not counted.
_tarn_argument_number() {
  local i number=0
  for ((i = 2; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --program | --id | --title | --command) ((i++)) ;;
      -*) ;;
      *) ((number++)) ;;
    esac
  done
  echo $((number + 1))
}

_tarn() {
  local cur prev command
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  command=${COMP_WORDS[1]:-}
  COMPREPLY=()

  case $prev in
    --program | --make-demo)
      COMPREPLY=($(compgen -d -- "$cur"))
      return
      ;;
    --id)
      [[ $command == add-game ]] && COMPREPLY=($(compgen -W "WL6 WL1 WL0 SOD SDM BS6 VSI" -- "$cur"))
      return
      ;;
    --title | --command)
      return
      ;;
  esac

  if ((COMP_CWORD == 1)); then
    COMPREPLY=($(compgen -W "init add-game scan import remove check --make-demo --help --version" -- "$cur"))
    [[ $cur != -* ]] && COMPREPLY+=($(compgen -d -- "$cur"))
    return
  fi

  case $command in
    import)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--id --title --dry-run --program --help" -- "$cur"))
      elif (($(_tarn_argument_number) == 1)); then
        COMPREPLY=($(compgen -W "$(_tarn_game_ids)" -- "${cur^^}"))
      else
        COMPREPLY=($(compgen -f -- "$cur"))
      fi
      ;;
    remove)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--dry-run --program --help" -- "$cur"))
      elif (($(_tarn_argument_number) == 1)); then
        COMPREPLY=($(compgen -W "$(_tarn_game_ids)" -- "${cur^^}"))
      fi
      ;;
    add-game)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--id --title --command --program --dry-run --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -d -- "$cur"))
      fi
      ;;
    scan)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--add --program --help" -- "$cur"))
      else
        COMPREPLY=($(compgen -d -- "$cur"))
      fi
      ;;
    init | check)
      [[ $cur == -* ]] && COMPREPLY=($(compgen -W "--help" -- "$cur")) || COMPREPLY=($(compgen -d -- "$cur"))
      ;;
  esac
}

complete -F _tarn tarn
