#!/usr/bin/env bash
# check_run_script.sh SOURCE_DIR WORK_DIR: scripts/run.sh started through sudo
# by a user hands building and running to that user and starts nothing as
# root. runuser and cmake are stand-ins that record how they were called.
set -euo pipefail
source="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/bin"
for tool in runuser cmake; do
  cat > "$work/bin/$tool" <<STUB
#!/bin/sh
echo "$tool \$*" >> "$work/calls"
STUB
  chmod +x "$work/bin/$tool"
done

fail=0
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: only root can be started through sudo here"
  exit 0
fi

PATH="$work/bin:$PATH" SUDO_USER=operator bash "$source/scripts/run.sh" --port /dev/pts/7
expected="runuser -u operator -- bash scripts/run.sh --port /dev/pts/7"
if [ "$(cat "$work/calls")" != "$expected" ]; then
  echo "run.sh through sudo called:"
  cat "$work/calls"
  echo "expected only: $expected"
  fail=1
fi
exit "$fail"
