#!/usr/bin/env bash
# Installs what is missing, builds the program (nothing else) and starts it;
# arguments go to the program (e.g. --port /dev/pts/3).
# Works as a normal user: sudo is asked for only to install packages. Started
# through sudo, it installs as root but builds and runs as the user who called
# sudo: a desktop program running as root would read and write the operator's
# files (and show its file dialogs) as root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  exec runuser -u "$SUDO_USER" -- bash scripts/run.sh "$@"
fi
if [ -e build ] && [ ! -w build ]; then
  echo "run.sh: build/ belongs to another user (an earlier run as root?); remove it first" >&2
  exit 1
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target verrin
exec build/verrin "$@"
