#!/usr/bin/env bash
# Builds the Debian packages into OUT_DIR (default build/packages): vantora (the desktop program),
# vantora-bench (vantora-bench and vantora-plot) and vantora-results (the results service and its
# systemd unit). They come from a build tree of their own (PACKAGE_BUILD_DIR, default
# build-package) configured for a distribution: without the tests, and with self-update off, since
# the package manager owns the installed files. Beside build/, it shares the compiler cache's
# entries with scripts/build.sh.
# PACKAGE_FROM_BUILD=DIR packages an existing, built tree as it stands instead (the tests do so
# with theirs, to check the packaging without building everything a second time).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/packages}")

if [ -n "${PACKAGE_FROM_BUILD:-}" ]; then
  tree=$(realpath "$PACKAGE_FROM_BUILD")
else
  tree=$(realpath -m "${PACKAGE_BUILD_DIR:-build-package}")
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_BUILD_TESTS=OFF \
    -DVANTORA_SELF_UPDATE=OFF >/dev/null
  cmake --build "$tree"
fi

mkdir -p "$out"
rm -f "$out"/*.deb
staging=$(mktemp -d "$out/.cpack-XXXXXX")
trap 'rm -rf "$staging"' EXIT
(cd "$tree" && cpack -G DEB -B "$staging") >/dev/null
mv "$staging"/*.deb "$out"/
ls "$out"/*.deb
