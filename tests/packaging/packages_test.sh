#!/usr/bin/env bash
# Builds the Debian packages with scripts/package.sh, checks them as a distribution would
# (lintian, desktop-file-validate, appstreamcli, man --warnings), unpacks them into a temporary
# root and runs the programs from there with a program folder the user cannot write, as after an
# installation: the desktop program offscreen through a Full Test, vantora-bench at a tiny size,
# vantora-plot, and the results service with SQLite.
# The packages come from the tests' own build tree, so its self-update setting is packaged too;
# a distribution build turns it off (scripts/package.sh), which the version check's tests cover.
# Usage: packages_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
export PACKAGE_FROM_BUILD=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/vantora-packages-XXXXXX")
program_pid=""
# A program started in the background runs in a subshell of `run` whose child is the program
# itself: the program is stopped and the subshell, reaping it, ends.
stop_program() {
  [ -n "$program_pid" ] || return 0
  pkill -TERM -P "$program_pid" 2>/dev/null || kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
finish() {
  stop_program
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

"$source_dir/scripts/package.sh" "$work/debs"
for package in vantora vantora-bench vantora-results; do
  [ -f "$(echo "$work"/debs/"${package}"_*.deb)" ] || fail "no $package package was built"
done

# lintian: no errors (warnings are reported, not failed on).
lintian --fail-on error --tag-display-limit 0 "$work"/debs/*.deb || fail "lintian reports errors"

root=$work/root
for deb in "$work"/debs/*.deb; do
  dpkg-deb -x "$deb" "$root"
done

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "AppStream metainfo"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/vantora.png
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/vantora.svg" ] || fail "no scalable icon"

for page in vantora.1 pellisto.1 RAM.exe.1 vantora-bench.1 vantora-plot.1 vantora-results.1; do
  file=$root/usr/share/man/man1/$page.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null) ||
    fail "man page $page cannot be read"
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# The packaged programs: the desktop program and its link, nothing it writes at run time.
programs="pellisto vantora vantora-bench vantora-plot vantora-results "
[ "$(cd "$root/usr/bin" && ls | tr '\n' ' ')" = "$programs" ] ||
  fail "unexpected programs: $(ls "$root/usr/bin")"
[ "$(readlink "$root/usr/bin/pellisto")" = vantora ] || fail "pellisto is no link to vantora"
if objdump -p "$root/usr/bin/vantora-bench" | grep -q 'NEEDED.*Qt'; then
  fail "vantora-bench links Qt"
fi
dpkg-deb -f "$(echo "$work"/debs/vantora-bench_*.deb)" Depends | grep -q libqt6 ||
  fail "vantora-bench's package does not depend on Qt, which vantora-plot needs"
dpkg-deb -f "$(echo "$work"/debs/vantora_*.deb)" Depends | grep -q libqt6widgets6 ||
  fail "vantora's package does not depend on Qt Widgets"
dpkg-deb -f "$(echo "$work"/debs/vantora-results_*.deb)" Depends | grep -q libqt6sql6-sqlite ||
  fail "vantora-results's package does not depend on Qt's SQLite driver"

# The user who runs them owns only a home and a private run-time folder; the unpacked tree is
# read-only. Root can write anywhere, so as root they run as nobody, whom the tree does not belong
# to.
home=$work/home
mkdir -p "$home" "$work/run"
chmod 0700 "$work/run"
chmod -R a-w "$root"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 0755 "$work"
  chown -R 65534:65534 "$home" "$work/run"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run() {
  env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" XDG_RUNTIME_DIR="$work/run" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen "${as_user[@]}" "$@"
}

run "$root/usr/bin/vantora-bench" --size 16K --class int64 --op read,latency --repeat 1 --json \
  >"$work/run.json" || fail "vantora-bench did not run"
grep -q '"points"' "$work/run.json" || fail "vantora-bench wrote no points"
run "$root/usr/bin/vantora-plot" "$work/run.json" -o "$home/chart.png" ||
  fail "vantora-plot did not draw"
file -b "$home/chart.png" | grep -q "PNG image data" || fail "vantora-plot wrote no PNG"

# The desktop program runs a Full Test as a script runs it, at the smallest size, and ends: it
# writes the system summary tool into the user's data folder, gathers the summary and stores it,
# and records the Full Test there too. Nothing at all is written beside the program.
data=$home/.local/share/vantora
listing() { (cd "$root" && find . -printf '%p %y %s %m %T@\n' | sort); }
before=$(listing)
status=0
run "$root/usr/bin/vantora" --run all --size 2 >"$work/vantora.out" 2>"$work/vantora.log" ||
  status=$?
[ "$status" -eq 0 ] ||
  fail "vantora --run all ended with $status: $(cat "$work/vantora.out" "$work/vantora.log")"
full_test=$(sed -n 's/^Full Test: //p' "$work/vantora.out")
case $full_test in
  "$data/Full Test/"*" Speed Test "*.Tdv) ;;
  *) fail "the Full Test is not in the user's data folder: '$full_test'" ;;
esac
for section in Integer1 Integer2 Float1 "MEM Test"; do
  grep -q "^\[$section\]" "$full_test" 2>/dev/null || fail "the Full Test has no [$section]"
done
[ "$(ls "$data/Full Test")" = "$(basename "$full_test")" ] || fail "not one Full Test recorded"
[ -x "$data/System32/SystemInfo.exe" ] || fail "no system summary tool in the user's data folder"
[ -s "$work/run/vantora/Data.dat" ] || fail "no system summary stored"
[ ! -e "$work/run/vantora/ram.exe" ] || fail "the engine was left behind"
[ "$(listing)" = "$before" ] || fail "the program wrote beside itself: $(diff <(echo "$before") <(listing))"

# A refused command line says why and ends without a window (no display is asked for).
status=0
run env -u QT_QPA_PLATFORM "$root/usr/bin/vantora" --run all --size 3 2>"$work/refused.log" ||
  status=$?
[ "$status" -eq 2 ] && grep -q -- "--size 3" "$work/refused.log" ||
  fail "a refused --size ended with $status: $(cat "$work/refused.log")"

# The service with its unit, and answering on a free loopback port from a SQLite database.
unit=$root/usr/lib/systemd/system/vantora-results.service
grep -q '^ExecStart=/usr/bin/vantora-results --db sqlite:${STATE_DIRECTORY}/' "$unit" ||
  fail "the unit does not start the service"
port=$(python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
run "$root/usr/bin/vantora-results" --db "sqlite:$home/results.sqlite" --http "127.0.0.1:$port" \
  --tcp off >"$work/service.log" 2>&1 &
program_pid=$!
answer=""
for _ in $(seq 1 100); do
  answer=$(python3 -c 'import sys, urllib.request
print(urllib.request.urlopen(sys.argv[1], timeout=2).read().decode())' \
    "http://127.0.0.1:$port/api/v1/results" 2>/dev/null) && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
stop_program
echo "$answer" | grep -q '"results"' ||
  fail "the service did not answer: $answer $(cat "$work/service.log")"
[ -s "$home/results.sqlite" ] || fail "the service made no SQLite database"

[ "$failures" -eq 0 ] || exit 1
echo "packages: built, checked and run from $root"
