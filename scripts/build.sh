#!/usr/bin/env bash
# Configures (the first time) and builds everything into build/. A configured build is not
# configured again: the build itself configures anew when a CMake file has changed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build
