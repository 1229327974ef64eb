#!/usr/bin/env bash
# Measures the results service over loopback, on SQLite and on PostgreSQL (a private server
# started for the run, syncing every commit to disk as SQLite does): submissions per second for
# SUBMISSIONS Full Tests (default 10,000) sent by CLIENTS connections at once (default 16), with
# the processor time the service (and PostgreSQL's server) spent per submission and the machine's
# load average; then - with RESULTS results stored (default 100,000) - the latency of pages and API
# requests (median and 95th percentile of SAMPLES requests each, default 500, one at a time).
# Ends with a table of both databases. FILL=copy stores the results past the first SUBMISSIONS as
# copies of them made in the database (the service stopped meanwhile) instead of sending each:
# the same machines and figures, in a fraction of the time on a loaded machine.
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
clients=${CLIENTS:-16}
fill=${FILL:-http}
case "$fill" in http | copy) ;; *) echo "FILL is http or copy" >&2; exit 1 ;; esac
if [ "$fill" = copy ] && [ $((results % submissions)) -ne 0 ]; then
  echo "FILL=copy needs RESULTS to be a multiple of SUBMISSIONS" >&2
  exit 1
fi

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

# Starts the service on the database; sets server_pid and port. Neither rate limit applies: the
# bench is one sender.
start_server() {
  "$program" --db "$1" --http 127.0.0.1:0 --tcp off --rate off --chart-rate off \
    >"$work/server.out" 2>"$work/server.err" &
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

# Measures one database; its figures go to $work/DATABASE.json for the closing table.
# PHASE is "submit" (the first submissions, and the rest when FILL=http) or "pages".
measure() {
  python3 - "$1" "$work/$1.json" "$port" "$server_pid" "$2" "$submissions" "$results" "$samples" \
    "$clients" "$3" <<'PYTHON'
import http.client, json, os, random, statistics, sys, threading, time

database, figures_file = sys.argv[1:3]
port, server_pid = int(sys.argv[3]), int(sys.argv[4])
postgres_folder = sys.argv[5]
submissions, results, samples, clients = map(int, sys.argv[6:10])
phase = sys.argv[10]
random.seed(1)
families = ["integer", "float", "mmx", "sse", "mmx-nt", "sse-nt"]
blocks = [1 << i for i in range(16)]
processors = ["Bench Processor Model %d" % i for i in range(40)]
ticks = os.sysconf("SC_CLK_TCK")

def cpu_seconds(pid, children=False):
    # User and system time of a process (and of its ended children), in seconds.
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    used = int(fields[11]) + int(fields[12])
    if children:
        used += int(fields[13]) + int(fields[14])
    return used / ticks

def database_cpu_seconds():
    # PostgreSQL's server: the postmaster, its running processes and those that ended.
    if not postgres_folder:
        return 0.0
    with open(os.path.join(postgres_folder, "data", "postmaster.pid")) as pidfile:
        postmaster = int(pidfile.readline())
    used = cpu_seconds(postmaster, children=True)
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    if int(stat.read().rsplit(")", 1)[1].split()[1]) == postmaster:
                        used += cpu_seconds(int(entry))
            except (OSError, ValueError):
                pass
    return used

def load():
    with open("/proc/loadavg") as loadavg:
        return float(loadavg.read().split()[0])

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

bodies = [document(n).encode() for n in range(2000)]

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
    # The rate, the service's and the database server's processor time per submission, and the
    # load average (one minute) before and after.
    threads = [threading.Thread(target=submit, args=(count // clients + (i < count % clients), i * 125))
               for i in range(clients)]
    load_before, service_before, database_before = load(), cpu_seconds(server_pid), database_cpu_seconds()
    start = time.perf_counter()
    for t in threads: t.start()
    for t in threads: t.join()
    elapsed = time.perf_counter() - start
    return {"rate": count / elapsed, "seconds": elapsed,
            "service_ms": (cpu_seconds(server_pid) - service_before) * 1000 / count,
            "database_ms": (database_cpu_seconds() - database_before) * 1000 / count,
            "load": [load_before, load()]}

def measure_submissions(figures):
    first = submit_all(submissions)
    figures["first"] = first
    print("  %d submissions in %.1f s: %.0f per second; processor time per submission %.2f ms in "
          "the service, %.2f ms in the database server; load average %.1f to %.1f"
          % (submissions, first["seconds"], first["rate"], first["service_ms"], first["database_ms"],
             first["load"][0], first["load"][1]), flush=True)
    if results > submissions and os.environ.get("FILL", "http") == "http":
        rest = submit_all(results - submissions)
        figures["rest"] = rest
        print("  stored %d results in all: %.0f per second for the rest (%.2f + %.2f ms of "
              "processor time each; load average %.1f to %.1f)"
              % (results, rest["rate"], rest["service_ms"], rest["database_ms"], rest["load"][0],
                 rest["load"][1]), flush=True)

if phase == "pages":
    with open(figures_file) as stored:
        figures = json.load(stored)
else:
    figures = {"submissions": submissions, "results": results, "clients": clients}
    measure_submissions(figures)
    with open(figures_file, "w") as out:
        json.dump(figures, out)
    sys.exit(0)

connection = http.client.HTTPConnection("127.0.0.1", port)
def get(path):
    start = time.perf_counter()
    connection.request("GET", path)
    response = connection.getresponse()
    response.read()
    if response.status != 200:
        sys.exit("%s: %d" % (path, response.status))
    return (time.perf_counter() - start) * 1000

# Rankings are read once first, so that the figures still waiting to be ranked are not counted in
# a page's latency.
get("/rankings?test=sse.read.64k")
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
figures["latency"] = {}
load_before = load()
for name, path in cases:
    times = sorted(get(path()) for _ in range(samples))
    median, p95 = statistics.median(times), times[int(len(times) * 0.95) - 1]
    figures["latency"][name] = [median, p95]
    print("  %-32s median %6.2f ms  95th percentile %6.2f ms" % (name, median, p95), flush=True)
figures["latency_load"] = [load_before, load()]
with open(figures_file, "w") as out:
    json.dump(figures, out)
PYTHON
}

# Copies the results stored (ids 1 to SUBMISSIONS) in the database until RESULTS are stored, with
# their figures, whether ranked or waiting: the SQL it prints goes to sqlite3's module or psql.
copy_results() {
  python3 - "$submissions" "$results" <<'PYTHON'
import sys
submissions, results = map(int, sys.argv[1:3])
columns = ("kind, received_at, machine_id, processor, microcode, kernel, distribution, edition, "
           "program_version, test_size_gb, prefetch, bench_document, deletion_token_hash")
print("BEGIN;")
for offset in range(submissions, results, submissions):
    print("INSERT INTO results (id, %s) SELECT id + %d, %s FROM results WHERE id <= %d;"
          % (columns, offset, columns, submissions))
    for table, copied in (("figures", "result_id + %d, test, value"),
                          ("ranked_figures", "test, result_id + %d, machine_id, value"),
                          ("unranked", "result_id + %d")):
        print("INSERT INTO %s SELECT %s FROM %s WHERE result_id <= %d;"
              % (table, copied % offset, table, submissions))
print("COMMIT;")
PYTHON
}

for database in ${DATABASES:-sqlite postgresql}; do
  echo "$database:"
  if [ "$database" = sqlite ]; then
    address="sqlite:$work/results.sqlite"
  else
    address=$(scripts/postgres-service.sh start "$postgres_folder" durable)
    address=${address#VANTORA_TEST_POSTGRESQL=}
  fi
  folder=$([ "$database" = postgresql ] && echo "$postgres_folder" || true)
  start_server "$address"
  measure "$database" "$folder" submit
  if [ "$fill" = copy ] && [ "$results" -gt "$submissions" ]; then
    stop_server
    started=$(date +%s)
    if [ "$database" = sqlite ]; then
      copy_results | python3 -c '
import sqlite3, sys
database = sqlite3.connect(sys.argv[1], isolation_level=None)
ids = database.execute("SELECT COUNT(*), MAX(id) FROM results").fetchone()
assert ids == (int(sys.argv[2]),) * 2, "the stored ids are not 1 to %s: %s" % (sys.argv[2], ids)
database.executescript(sys.stdin.read())' "$work/results.sqlite" "$submissions"
    else
      { copy_results
        echo "SELECT setval(pg_get_serial_sequence('results', 'id'), (SELECT MAX(id) FROM results));"
        echo "ANALYZE;"
      } | psql -q -v ON_ERROR_STOP=1 "$address" >/dev/null
    fi
    echo "  copied the results to $results in $(( $(date +%s) - started )) s"
    start_server "$address"
  fi
  measure "$database" "$folder" pages
  stop_server
done

python3 - "$work" ${DATABASES:-sqlite postgresql} <<'PYTHON'
import json, os, sys
work, databases = sys.argv[1], sys.argv[2:]
figures = {d: json.load(open(os.path.join(work, d + ".json"))) for d in databases}
rows = []
def phase(key, title):
    rows.append(("%s: submissions per second" % title, lambda f: "%.0f" % f[key]["rate"] if key in f else "-"))
    rows.append(("%s: processor ms per submission, service + database server" % title,
                 lambda f: "%.2f + %.2f" % (f[key]["service_ms"], f[key]["database_ms"]) if key in f else "-"))
    rows.append(("%s: load average (1 min), before / after" % title,
                 lambda f: "%.1f / %.1f" % tuple(f[key]["load"]) if key in f else "-"))
first = figures[databases[0]]
phase("first", "first %d" % first["submissions"])
if any("rest" in f for f in figures.values()):
    phase("rest", "up to %d" % first["results"])
else:
    rows.append(("results past the first %d" % first["submissions"], lambda f: "copied in the database"))
for name in first["latency"]:
    rows.append(("%s, median / p95 ms" % name,
                 lambda f, name=name: "%.2f / %.2f" % tuple(f["latency"][name])))
rows.append(("latencies: load average before / after", lambda f: "%.1f / %.1f" % tuple(f["latency_load"])))
print()
print("| %s | %s |" % ("%d clients, %d results" % (first["clients"], first["results"]), " | ".join(databases)))
print("|---|" + "---|" * len(databases))
for title, cell in rows:
    print("| %s | %s |" % (title, " | ".join(cell(figures[d]) for d in databases)))
PYTHON
