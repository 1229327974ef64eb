#!/usr/bin/env bash
# Checks vantora-bench's memory latency against one uninterrupted pass over the whole chase cycle:
# at each size and page size, its default runs (parts of the cycle, going on where the last one
# stopped) against --full-cycle (every timed run one whole cycle), alternating, best of each.
#
#   bench/vantora-bench-latency-check.sh [BUILD_DIR]   (default: build)
#
# Environment: CPU (the core, default 0), RUNS (measurements of each, default 3), SIZES (default
# "256M 1G"). Prints ns per load of both, their ratio (goal: within 0.90 to 1.10), and the spread
# of the default runs' best figures from run to run (goal: at most 10% on an idle machine).
set -euo pipefail

build=${1:-build}
bench=$build/vantora-bench/vantora-bench
cpu=${CPU:-0}
runs=${RUNS:-3}
sizes=${SIZES:-256M 1G}

if [ ! -x "$bench" ]; then
  echo "no vantora-bench at $bench: build it first (scripts/build.sh) or name the build folder" >&2
  exit 1
fi

# ns_per_load of each latency line of a CSV, as "pages value".
latencies() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
    { print $c["pages"], $c["ns_per_load"] }'
}

declare -A figures
for ((run = 0; run < runs; run++)); do
  for size in $sizes; do
    for mode in parts whole; do
      extra=()
      [ "$mode" = parts ] || extra=(--full-cycle)
      while read -r pages ns; do
        figures[$mode.$size.$pages]+="$ns"$'\n'
      done < <(taskset -c "$cpu" "$bench" --csv --op latency --size "$size" --repeat 1 \
        "${extra[@]}" 2> /dev/null | latencies)
    done
  done
done

echo "CPU $cpu: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo); best of $runs" \
  "alternating runs"
printf "%-6s %-6s %14s %14s %7s %8s\n" size pages "runs ns" "full-cycle ns" ratio spread
for size in $sizes; do
  for pages in 4K 2M mixed; do
    parts=${figures[parts.$size.$pages]:-}
    whole=${figures[whole.$size.$pages]:-}
    [ -n "$parts" ] && [ -n "$whole" ] || continue
    printf '%s' "$parts" | sort -g | awk -v size="$size" -v pages="$pages" \
      -v whole="$(printf '%s' "$whole" | sort -g | head -1)" '
      NR == 1 { low = $1 } { high = $1 }
      END { printf "%-6s %-6s %14.1f %14.1f %7.3f %7.1f%%\n", size, pages, low, whole, low / whole,
            100 * (high - low) / low }'
  done
done
