#!/usr/bin/env bash
# check_package.sh SOURCE_DIR WORK_DIR: builds the Debian package into WORK_DIR
# with scripts/package.sh, checks what it holds, and runs Debian's and the
# desktop's own checkers on it: lintian (no error, no warning, no hardening
# tag), desktop-file-validate (not even a hint) and appstreamcli validate.
set -euo pipefail
source="$1"
work="$2"
rm -rf "$work/root" "$work/DEBIAN"
"$source/scripts/package.sh" "$work" > "$work.log" 2>&1 || { cat "$work.log"; exit 1; }
deb=$(tail -n 1 "$work.log")

fail=0
expect() {
  if ! grep -q -- "$1" "$2"; then
    echo "missing in $(basename "$2"): $1"
    fail=1
  fi
}
refuse() {
  if grep -q -- "$1" "$2"; then
    echo "unwanted in $(basename "$2"): $1"
    fail=1
  fi
}

app=org.verrin.Verrin
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for path in ./usr/bin/verrin \
            ./usr/bin/verrinctl \
            ./usr/share/man/man1/verrinctl.1.gz \
            ./usr/share/applications/$app.desktop \
            ./usr/share/metainfo/$app.metainfo.xml \
            ./usr/share/mime/packages/$app.xml \
            ./usr/share/icons/hicolor/16x16/apps/$app.png \
            ./usr/share/icons/hicolor/256x256/apps/$app.png \
            ./usr/share/icons/hicolor/scalable/apps/$app.svg \
            ./usr/share/man/man1/verrin.1.gz \
            ./usr/share/doc/verrin/changelog.gz \
            ./usr/share/doc/verrin/copyright \
            ./usr/lib/udev/rules.d/70-verrin-reror.rules \
            ./usr/share/bash-completion/completions/verrinctl; do
  expect "^$path\$" "$work/contents"
done
# Every program has its man page.
for program in $(grep '^\./usr/bin/.' "$work/contents"); do
  expect "^./usr/share/man/man1/$(basename "$program").1.gz\$" "$work/contents"
done

dpkg-deb -x "$deb" "$work/root"
root="$work/root/usr"
rule="$root/lib/udev/rules.d/70-verrin-reror.rules"
expect 'ATTRS{idVendor}=="10c4", ATTRS{idProduct}=="ea61"' "$rule"
expect 'TAG+="uaccess"' "$rule"
expect 'ENV{ID_MM_DEVICE_IGNORE}="1"' "$rule"
desktop="$root/share/applications/$app.desktop"
expect '^Exec=verrin %f$' "$desktop"
expect "^Icon=$app\$" "$desktop"
expect '^MimeType=application/x-verrin-profile;$' "$desktop"
# Qt names an X11 window's class after the application ("Verrin"); docks
# group the window with its launcher by it (on Wayland by the desktop file
# name the program sets).
expect '^StartupWMClass=Verrin$' "$desktop"
refuse 'verrin.org' "$root/share/metainfo/$app.metainfo.xml"
expect '<glob pattern="?\*.profile"/>' "$root/share/mime/packages/$app.xml"
expect '<release version="1.4"' "$root/share/metainfo/$app.metainfo.xml"
expect '^License: Expat$' "$root/share/doc/verrin/copyright"
zcat "$root/share/doc/verrin/changelog.gz" > "$work/changelog"
expect '^verrin (1.4) ' "$work/changelog"
zcat "$root/share/man/man1/verrin.1.gz" > "$work/verrin.1"
for topic in 'Demo Mode' '\\-\\-port' '\.profile' 'dialout' '10c4:ea61'; do
  expect "$topic" "$work/verrin.1"
done
for key in 'Ctrl+O' 'Ctrl+S' 'Ctrl+G' 'F1' 'Delete' 'Shift+F10' 'Escape' \
           'verrin/runs/' 'verrin/verrin.conf'; do
  expect "$key" "$work/verrin.1"
done
# Commands, options and paths never break at a hyphen: hyphenation is off,
# and a hyphen typed in one is the unbreakable \-.
zcat "$root/share/man/man1/verrinctl.1.gz" > "$work/verrinctl.1"
for page in verrin verrinctl; do
  expect '^\.hy 0$' "$work/$page.1"
  refuse '^\.\(B\|I\|BI\|BR\|IB\|IR\|RB\|RI\) .*[^\\(]-' "$work/$page.1"
  # SEE ALSO names manual pages (name and section), not tools without one.
  sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$work/$page.1" | grep '^\.BR' | while read -r _ name section; do
    case "$section" in
      '(1)'*|'(7)'*) ;;
      *) echo "$page.1: SEE ALSO $name has no section"; exit 1 ;;
    esac
  done || fail=1
done

# The desktop's view of the file type, from the installed database alone: a
# profile is one, the shell's start-up file is not. xdg-mime asks GIO, as a
# GNOME session's file manager does, since its generic fallback is file(1).
types="$work/xdg"
rm -rf "$types"
mkdir -p "$types/mime/packages" "$work/home"
cp "$root/share/mime/packages/$app.xml" "$types/mime/packages/"
XDG_DATA_HOME="$types" update-mime-database "$types/mime"
printf 'PATH="$HOME/bin:$PATH"\n' > "$work/home/.profile"
head -c 48 /dev/zero > "$work/home/evening.profile"
filetype() {
  XDG_DATA_HOME="$types" XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1"
}
for case in ".profile:text/plain" "evening.profile:application/x-verrin-profile"; do
  answer=$(filetype "$work/home/${case%%:*}")
  if [ "$answer" != "${case#*:}" ]; then
    echo "xdg-mime query filetype ${case%%:*}: $answer, not ${case#*:}"
    fail=1
  fi
done

dpkg-deb -f "$deb" Package Version Maintainer Depends Description > "$work/control"
expect '^Package: verrin$' "$work/control"
expect '^Version: 1.4$' "$work/control"
expect '^Maintainer: Verrin Maintainers <maintainers@verrin.org>$' "$work/control"
expect 'libqt6serialport6' "$work/control"
expect 'libqt6dbus6' "$work/control"
expect '^ Verrin controls an Orvex Reror LED light source' "$work/control"

# The maintainer scripts re-apply the rule to controllers already plugged in,
# matching the USB ids udev records as properties of the tty (a tty has no
# idVendor attribute of its own), and udev forgets the rule on removal.
dpkg-deb -e "$deb" "$work/DEBIAN"
expect 'udevadm control --reload-rules' "$work/DEBIAN/postinst"
expect '--subsystem-match=tty' "$work/DEBIAN/postinst"
expect '--property-match=ID_VENDOR_ID=10c4 --property-match=ID_MODEL_ID=ea61' "$work/DEBIAN/postinst"
refuse '--attr-match' "$work/DEBIAN/postinst"
expect 'udevadm control --reload-rules' "$work/DEBIAN/postrm"
expect '"$1" = "remove"' "$work/DEBIAN/postrm"

echo "== lintian"
lintian --display-info "$deb" > "$work/lintian" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian" || true
refuse '^[EW]: ' "$work/lintian"
refuse 'hardening' "$work/lintian"

echo "== desktop-file-validate"
if ! desktop-file-validate "$desktop" > "$work/desktop-file-validate" 2>&1; then
  fail=1
fi
cat "$work/desktop-file-validate"
[ -s "$work/desktop-file-validate" ] && fail=1

echo "== appstreamcli validate --no-net"
if ! appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml" > "$work/appstream" 2>&1; then
  fail=1
fi
cat "$work/appstream"
refuse '^[EW]: ' "$work/appstream"

exit "$fail"
