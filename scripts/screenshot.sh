#!/usr/bin/env bash
# Makes docs/main-window.png: the main window in Demo Mode, as it comes up on
# a virtual X display (Xvfb) after the Demo Mode message is answered.
# Run it on a machine without controllers attached.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target verrin
mkdir -p docs
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  # An empty start folder: no logo.gif from wherever this was started.
  start_dir=$(mktemp -d)
  trap "rm -rf \"$start_dir\"" EXIT
  # No session bus: a verrin already running on the desktop would otherwise
  # take this start over, and no window of its own would come up.
  (cd "$start_dir" && DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/verrin-screenshot-bus exec "$0/build/verrin") &
  program=$!
  box=$(timeout 30 xdotool search --sync --name "^Orvex Reror\$" | head -n 1)
  xdotool windowfocus --sync "$box" key Return
  window=$(timeout 30 xdotool search --sync --name "^Orvex Reror version " | head -n 1)
  sleep 1  # the first paint
  import -window "$window" "$0/docs/main-window.png"
  kill "$program"
  wait "$program" || true
' "$PWD"
