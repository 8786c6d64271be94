#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-qpa-plugins libxkbcommon-dev libgl1-mesa-dev
  libgtest-dev libgmock-dev libxcb1-dev libudev-dev libfontconfig-dev qt6-l10n-tools
)
if [ "${1:-}" = "--test" ]; then
  packages+=(clang libclang-rt-14-dev valgrind dpkg-dev fakeroot locales dbus-daemon
             lintian desktop-file-utils appstream xdg-utils bash-completion xvfb xauth xdotool imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # Installing is the only step that needs root; a normal user is asked
  # through sudo.
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup.sh: installing needs root: as root, run apt-get install ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
