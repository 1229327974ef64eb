#!/usr/bin/env bash
# Builds the Debian packages into OUT_DIR (default build/packages): vantora (the desktop program),
# vantora-bench (vantora-bench and vantora-plot) and vantora-results (the results service and its
# systemd unit). They come from a build tree of their own (PACKAGE_BUILD_DIR, default
# build-package) configured for a distribution: without the tests, with self-update off, since
# the package manager owns the installed files, and with Debian's hardened build flags.
# PACKAGE_FROM_BUILD=DIR packages an existing, built tree as it stands instead (the tests do so
# with theirs, to check the packaging without building everything a second time).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/packages}")

if [ -n "${PACKAGE_FROM_BUILD:-}" ]; then
  tree=$(realpath "$PACKAGE_FROM_BUILD")
else
  tree=$(realpath -m "${PACKAGE_BUILD_DIR:-build-package}")
  # Debian's build flags with every hardening feature: fortified functions, the stack protector,
  # relocations read-only and bound at start (PIE is the compiler's default). CMake has no
  # CPPFLAGS, so the preprocessor's go with the compiler's; the project is C++ only.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_BUILD_TESTS=OFF \
    -DVANTORA_SELF_UPDATE=OFF \
    -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
  cmake --build "$tree"
fi

mkdir -p "$out"
rm -f "$out"/*.deb
staging=$(mktemp -d "$out/.cpack-XXXXXX")
trap 'rm -rf "$staging"' EXIT
(cd "$tree" && cpack -G DEB -B "$staging") >/dev/null
mv "$staging"/*.deb "$out"/
ls "$out"/*.deb
