#!/usr/bin/env bash
# Checks vantora-bench's memory latency against one uninterrupted pass over the whole chase cycle:
# at each size and page size, its default runs (parts of the cycle, going on where the last one
# stopped) against --full-cycle (every timed run one whole cycle), alternating, best of each.
#
#   bench/vantora-bench-latency-check.sh [BUILD_DIR]   (default: build)
#
# Environment: CPU (the core, default 0), RUNS (measurements of each, default 3), SIZES (default
# "256M 1G"). Prints ns per load of both as the best and the median of the runs (a default run's
# own figures being its best and median timed part), their ratios (goal: within 0.90 to 1.10),
# the spread of the default runs' best figures from run to run (goal: at most 10% on an idle
# machine), and the load average before and after.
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

# Each latency line of a CSV as "pages best median" in ns per load.
latencies() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
    { print $c["pages"], $c["ns_per_load"], $c["median_ns_per_load"] }'
}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }
load_before=$(load_average)

declare -A figures medians
for ((run = 0; run < runs; run++)); do
  for size in $sizes; do
    for mode in parts whole; do
      extra=()
      [ "$mode" = parts ] || extra=(--full-cycle)
      while read -r pages ns median; do
        figures[$mode.$size.$pages]+="$ns"$'\n'
        medians[$mode.$size.$pages]+="$median"$'\n'
      done < <(taskset -c "$cpu" "$bench" --csv --op latency --size "$size" --repeat 1 \
        "${extra[@]}" 2> /dev/null | latencies)
    done
  done
done

median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "CPU $cpu: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo); $runs alternating" \
  "runs of each; load average $load_before before, $(load_average) after"
printf "%-6s %-6s %10s %10s %7s %10s %10s %7s %8s\n" size pages "best ns" "full ns" ratio \
  "median ns" "full ns" ratio spread
for size in $sizes; do
  for pages in 4K 2M mixed; do
    parts=${figures[parts.$size.$pages]:-}
    whole=${figures[whole.$size.$pages]:-}
    [ -n "$parts" ] && [ -n "$whole" ] || continue
    printf '%s' "$parts" | sort -g | awk -v size="$size" -v pages="$pages" \
      -v whole="$(printf '%s' "$whole" | sort -g | head -1)" \
      -v part_median="$(printf '%s' "${medians[parts.$size.$pages]}" | median)" \
      -v whole_median="$(printf '%s' "$whole" | median)" '
      NR == 1 { low = $1 } { high = $1 }
      END { printf "%-6s %-6s %10.1f %10.1f %7.3f %10.1f %10.1f %7.3f %7.1f%%\n", size, pages,
            low, whole, low / whole, part_median, whole_median, part_median / whole_median,
            100 * (high - low) / low }'
  done
done
