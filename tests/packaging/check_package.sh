#!/usr/bin/env bash
# check_package.sh BUILD_DIR WORK_DIR: packs BUILD_DIR with CPack into WORK_DIR
# and checks the package's files, its udev rule and its control data.
set -euo pipefail
build="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/verrin_*.deb)

fail=0
expect() {
  if ! grep -q -- "$1" "$2"; then
    echo "missing: $1"
    fail=1
  fi
}

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for path in ./usr/bin/verrin \
            ./usr/bin/verrinctl \
            ./usr/share/man/man1/verrinctl.1.gz \
            ./usr/share/applications/verrin.desktop \
            ./usr/share/icons/hicolor/16x16/apps/verrin.png \
            ./usr/share/icons/hicolor/256x256/apps/verrin.png \
            ./usr/share/icons/hicolor/scalable/apps/verrin.svg \
            ./usr/lib/udev/rules.d/70-verrin-reror.rules; do
  expect "^$path\$" "$work/contents"
done

dpkg-deb -x "$deb" "$work/root"
rule="$work/root/usr/lib/udev/rules.d/70-verrin-reror.rules"
expect 'ATTRS{idVendor}=="10c4", ATTRS{idProduct}=="ea61"' "$rule"
expect 'TAG+="uaccess"' "$rule"
expect 'ENV{ID_MM_DEVICE_IGNORE}="1"' "$rule"
expect '^Exec=verrin$' "$work/root/usr/share/applications/verrin.desktop"

dpkg-deb -f "$deb" Package Version Depends > "$work/control"
expect '^Package: verrin$' "$work/control"
expect '^Version: 1.4' "$work/control"
expect 'libqt6serialport6' "$work/control"
expect 'libqt6dbus6' "$work/control"
dpkg-deb -e "$deb" "$work/DEBIAN"
expect 'udevadm control --reload-rules' "$work/DEBIAN/postinst"

exit "$fail"
