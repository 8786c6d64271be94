#!/usr/bin/env bash
# check_completion.sh COMPLETION: sources bash-completion and verrinctl's
# completion as an interactive shell does, and completes a table of command
# lines in a folder of its own.
set -uo pipefail
completion="$1"
source /usr/share/bash-completion/bash_completion
source "$completion"

fail=0
registered=$(complete -p verrinctl)
if [ "$registered" != "complete -F _verrinctl verrinctl" ]; then
  echo "complete -p verrinctl: $registered"
  fail=1
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch evening.profile morning.profile notes.txt chart.png

# expect "WORDS ..." "REPLIES": completes the last word of the line.
expect() {
  local line="$1" wanted="$2"
  read -r -a COMP_WORDS <<< "$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$line"
  COMP_POINT=${#line}
  COMPREPLY=()
  _verrinctl verrinctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  got="${got% }"
  if [ "$got" != "$wanted" ]; then
    echo "'$line': '$got', not '$wanted'"
    fail=1
  fi
}

expect "verrinctl " "chart list load off power-on run set stop trigger"
expect "verrinctl s" "set stop"
expect "verrinctl --" "--help --port --version"
expect "verrinctl set " "A B C D"
expect "verrinctl --port /dev/ttyUSB0 set " "A B C D"
expect "verrinctl trigger B " "off"
expect "verrinctl set A " ""
expect "verrinctl load " "evening.profile morning.profile"
expect "verrinctl run e" "evening.profile"
expect "verrinctl run evening.profile --" "--discard --forever --wait"
expect "verrinctl load --" "--discard"
expect "verrinctl load --discard " "evening.profile morning.profile"
expect "verrinctl chart evening.profile " "chart.png"

# The paths offered for --port are the terminals there are.
wanted=$(compgen -G '/dev/tty*' | sort | tr '\n' ' ')
expect "verrinctl --port " "${wanted% }"
expect "verrinctl --port /dev/ttyZZ" ""
exit "$fail"
