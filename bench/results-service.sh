#!/usr/bin/env bash
# Measures the results service over loopback, on SQLite and on PostgreSQL (a private server
# started for the run): submissions per second for SUBMISSIONS Full Tests (default 10,000) sent
# by CLIENTS connections at once (default 4), then - with RESULTS results stored (default 100,000)
# - the latency of pages and API requests (median and 95th percentile of SAMPLES requests each,
# default 500, one at a time).
#
#   bench/results-service.sh [BUILD_DIR]          DATABASES="sqlite postgresql" by default
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/server/vantora-results
[ -x "$program" ] || { echo "build $program first (scripts/build.sh)" >&2; exit 1; }
submissions=${SUBMISSIONS:-10000}
results=${RESULTS:-100000}
samples=${SAMPLES:-500}
clients=${CLIENTS:-4}

work=$(mktemp -d "${TMPDIR:-/tmp}/vantora-results-bench-XXXXXX")
# A folder of its own: under root the PostgreSQL server runs as the user postgres and owns it.
postgres_folder=$(mktemp -d "${TMPDIR:-/tmp}/vantora-results-bench-postgres-XXXXXX")
server_pid=""
finish() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  scripts/postgres-service.sh stop "$postgres_folder"
  rm -rf "$work" "$postgres_folder"
}
trap finish EXIT

# Starts the service on the database; sets server_pid and port.
start_server() {
  "$program" --db "$1" --http 127.0.0.1:0 --tcp off --rate off >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 300); do
    port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.out")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  cat "$work/server.err" >&2
  exit 1
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

measure() {
  python3 - "$port" "$submissions" "$results" "$samples" "$clients" <<'PYTHON'
import http.client, json, random, statistics, sys, threading, time

port, submissions, results, samples, clients = map(int, sys.argv[1:6])
random.seed(1)
families = ["integer", "float", "mmx", "sse", "mmx-nt", "sse-nt"]
blocks = [1 << i for i in range(16)]
processors = ["Bench Processor Model %d" % i for i in range(40)]

def document(n):
    # 2,000 machines of 40 processor models; every Full Test figure.
    machine = n % 2000
    speed = 1 + (machine % 40) / 40
    figures = [{"family": f, "direction": d, "block_kb": b,
                "bps": round(speed * (60e9 if b <= 32 else 25e9 if b <= 1024 else 9e9) * random.uniform(0.95, 1.05))}
               for f in families for d in ("read", "write") for b in blocks]
    figures += [{"family": f, "subtest": s, "bps": round(speed * 9e9 * random.uniform(0.95, 1.05))}
                for f in families for s in ("copy", "scale", "add", "triad", "average")]
    return json.dumps({"schema": 1, "kind": "full-test", "edition": "Vantora", "program_version": "0.10",
                       "test_size_gb": 8, "prefetch": "auto", "figures": figures,
                       "machine": {"processor": processors[machine % 40], "vendor": "GenuineIntel",
                                   "family": 6, "model": machine % 40, "stepping": 1, "logical_cpus": 8,
                                   "physical_cores": 4,
                                   "caches": {"l1d_bytes": 32768, "l2_bytes": 1 << 20, "l3_bytes": 1 << 25},
                                   "memory_total_bytes": 17179869184 + machine * 4096,
                                   "kernel": "6.1.0", "distribution": "Debian 12"}})

bodies = [document(n).encode() for n in range(1000)]

def submit(count, offset):
    connection = http.client.HTTPConnection("127.0.0.1", port)
    for n in range(count):
        connection.request("POST", "/api/v1/results", bodies[(offset + n) % len(bodies)],
                           {"Content-Type": "application/json"})
        response = connection.getresponse()
        response.read()
        if response.status != 201:
            sys.exit("submission refused: %d" % response.status)

def submit_all(count):
    threads = [threading.Thread(target=submit, args=(count // clients + (i < count % clients), i * 250))
               for i in range(clients)]
    start = time.perf_counter()
    for t in threads: t.start()
    for t in threads: t.join()
    return time.perf_counter() - start

elapsed = submit_all(submissions)
print("  %d submissions in %.1f s: %.0f per second" % (submissions, elapsed, submissions / elapsed))
if results > submissions:
    elapsed = submit_all(results - submissions)
    print("  stored %d results in all (%.0f per second for the rest)" % (results, (results - submissions) / elapsed))

connection = http.client.HTTPConnection("127.0.0.1", port)
def get(path):
    start = time.perf_counter()
    connection.request("GET", path)
    response = connection.getresponse()
    response.read()
    if response.status != 200:
        sys.exit("%s: %d" % (path, response.status))
    return (time.perf_counter() - start) * 1000

ids = lambda: random.randint(1, results)
cases = [
    ("result page /results/ID", lambda: "/results/%d" % ids()),
    ("result API /api/v1/results/ID", lambda: "/api/v1/results/%d" % ids()),
    ("list page /", lambda: "/"),
    ("list API, one processor", lambda: "/api/v1/results?processor=Model%%20%d&limit=50" % random.randint(10, 39)),
    ("comparison /compare", lambda: "/compare?a=%d&b=%d" % (ids(), ids())),
    ("ranking page /rankings", lambda: "/rankings?test=" + random.choice(families) + ".read.64k"),
    ("chart /results/ID/chart.svg", lambda: "/results/%d/chart.svg" % ids()),
]
for name, path in cases:
    times = sorted(get(path()) for _ in range(samples))
    print("  %-32s median %6.2f ms  95th percentile %6.2f ms" % (name, statistics.median(times),
                                                                    times[int(len(times) * 0.95) - 1]))
PYTHON
}

for database in ${DATABASES:-sqlite postgresql}; do
  echo "$database:"
  if [ "$database" = sqlite ]; then
    start_server "sqlite:$work/results.sqlite"
  else
    address=$(scripts/postgres-service.sh start "$postgres_folder")
    start_server "${address#VANTORA_TEST_POSTGRESQL=}"
  fi
  measure
  stop_server
done
