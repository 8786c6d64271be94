#!/usr/bin/env bash
# Builds the Debian package: only what it holds, compiled with the hardening
# flags dpkg-buildflags gives, packed by CPack with the binaries stripped.
#   scripts/package.sh [OUT_DIR]     (default: build-deb)
# Prints the path of the .deb on its last line.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$source_dir/build-deb}")"
mkdir -p "$out"

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Build type None: the optimisation and debug flags are dpkg-buildflags' own.
cmake -S "$source_dir" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "${launcher[@]}" > "$out/configure.log" \
  || { cat "$out/configure.log"; exit 1; }
cmake --build "$out/build" --target verrin_package_files
rm -f "$out"/verrin_*.deb
cpack --config "$out/build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
ls "$out"/verrin_*.deb
