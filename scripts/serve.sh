#!/usr/bin/env bash
# Sets up, builds and starts the results service vantora-results with SQLite: the database is
# ${XDG_DATA_HOME:-~/.local/share}/vantora/results.sqlite, the pages and the API are on
# http://127.0.0.1:8080/ and Full Tests are received on 127.0.0.1:32531. Options are passed on
# (for example --db postgresql://..., --http 0.0.0.0:8080, --tcp off; --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target vantora-results
exec build/server/vantora-results "$@"
