#!/usr/bin/env bash
# Measures the charts: the desktop program's chart window with all six block-test families and the
# memory tests, compared with a Full Test (its opening: built, shown and painted; its redraw after
# an engine run: the stores read again, the shown tab's chart and table rebuilt and painted), and
# vantora-plot drawing a full vantora-bench sweep into PNG and into SVG.
# Usage: bench/charts.sh [BUILD_DIR] [RUN.json]   (RUNS, default 15; without RUN.json a sweep is
# measured first, which takes a few minutes)
set -euo pipefail
build=${1:-build}
run_json=${2:-}
runs=${RUNS:-15}
timing="$build/tests/app/charts/chart-window-timing"
plot="$build/vantora-bench/vantora-plot"
bench="$build/vantora-bench/vantora-bench"
for program in "$timing" "$plot" "$bench"; do
  [ -x "$program" ] || { echo "build the project and its tests first: $program is missing" >&2; exit 1; }
done

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$sandbox"

"$timing" "$runs" 2>/dev/null

if [ -z "$run_json" ]; then
  run_json="$sandbox/run.json"
  "$bench" --sweep --json > "$run_json"
fi
points=$(grep -c '"op":' "$run_json" || true)
for format in png svg; do
  times=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$plot" "$run_json" -o "$sandbox/run.$format"
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  printf 'vantora-plot, %s points to %s: median %d ms, best %d ms (goal < 1000 ms)\n' \
    "$points" "$format" "${sorted[$((runs / 2))]}" "${sorted[0]}"
done
