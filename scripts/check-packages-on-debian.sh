#!/usr/bin/env bash
# Installs the three Debian packages on a fresh, minimal Debian 12 ("bookworm") root, as on a new
# machine (`apt install ./vantora_*.deb ...` inside it), and checks them there:
#   - apt installs them with their dependencies from the Debian mirror;
#   - the desktop entry and its icon lie where a desktop's menu looks for them;
#   - a user runs `vantora --run all --size 2` offscreen: the Full Test lands in the user's data
#     folder; root runs a series too, and the package's folder stays as the package left it;
#   - vantora-bench measures and vantora-plot draws its run;
#   - vantora-results answers from a SQLite database.
# Before that it checks the packages on this machine with lintian (information tags included) and
# their programs with hardening-check, where devscripts is installed.
# Slow (a root from the mirror, a Release build when no packages are given), so it is not part of
# the tests. Needs root for debootstrap and chroot; installs debootstrap when it is missing.
# Usage: scripts/check-packages-on-debian.sh [DEB_DIR]
#   DEB_DIR  the packages to check; without it scripts/package.sh builds them into build/packages.
# DEBIAN_MIRROR overrides the mirror (default http://deb.debian.org/debian).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-packages-on-debian: run it as root (debootstrap, chroot)" >&2; exit 2; }
if ! command -v debootstrap >/dev/null; then
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends debootstrap >/dev/null
fi

debs=${1:-}
if [ -z "$debs" ]; then
  scripts/package.sh build/packages >/dev/null
  debs=build/packages
fi
debs=$(realpath "$debs")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

work=$(mktemp -d /var/tmp/vantora-debian-XXXXXX)
root=$work/root
service_pid=""
finish() {
  if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; fi
  for mount in "$root/dev" "$root/proc"; do
    if mountpoint -q "$mount"; then umount -l "$mount"; fi
  done
  rm -rf --one-file-system "$work"
}
trap finish EXIT

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
step() { echo "== $*"; }

step "lintian (errors, warnings and information)"
lintian --display-info --tag-display-limit 0 "$debs"/*.deb || fail "lintian reports errors"
if command -v hardening-check >/dev/null; then
  step "hardening-check"
  unpacked=$work/unpacked
  for deb in "$debs"/*.deb; do
    dpkg-deb -x "$deb" "$unpacked"
  done
  for program in "$unpacked"/usr/bin/*; do
    [ -L "$program" ] && continue
    # Debian 12's build flags give no control-flow protection (-fcf-protection) yet.
    hardening-check --nocfprotection "$program" || fail "hardening-check $(basename "$program")"
  done
else
  echo "hardening-check is not installed (devscripts): the programs' hardening is not checked"
fi

step "a minimal Debian 12 root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap"; exit 1; }
mount --bind /dev "$root/dev"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

step "apt install ./vantora_*.deb ./vantora-bench_*.deb ./vantora-results_*.deb"
mkdir -p "$root/tmp/debs"
cp "$debs"/*.deb "$root/tmp/debs/"
in_root apt-get update >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive sh -c \
  'cd /tmp/debs && apt-get install -y ./vantora_*.deb ./vantora-bench_*.deb ./vantora-results_*.deb' \
  >"$work/apt.log" 2>&1 || { tail -30 "$work/apt.log" >&2; fail "apt install"; exit 1; }
grep -E "^(The following NEW packages|Need to get|After this operation)" -A0 "$work/apt.log" || true
for package in vantora vantora-bench vantora-results; do
  status=$(in_root dpkg-query -W -f '${Status} ${Version}' "$package" 2>&1) || true
  echo "$package: $status"
  case $status in "install ok installed"*) ;; *) fail "$package is not installed" ;; esac
done

step "the menu entry and its icon"
entry=$root/usr/share/applications/com.example.vantora.desktop
[ -f "$entry" ] || fail "no desktop entry in /usr/share/applications"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
found=$(in_root sh -c "command -v $exec_program") || fail "Exec=$exec_program is not on the PATH"
echo "Exec=$exec_program -> $found"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 512x512; do
  [ -f "$root/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon $icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
echo "Icon=$icon in /usr/share/icons/hicolor (scalable and 16 to 512 pixels)"
[ -f "$root/usr/share/metainfo/com.example.vantora.metainfo.xml" ] || fail "no AppStream metadata"

# A user of the machine, with a home and a private run-time folder as a login gives them.
in_root useradd --create-home --uid 1500 tester
mkdir -p "$root/run/user/1500"
chown 1500:1500 "$root/run/user/1500"
chmod 0700 "$root/run/user/1500"
as_tester() {
  chroot --userspec=1500:1500 "$root" env -i PATH=/usr/bin:/bin HOME=/home/tester \
    XDG_RUNTIME_DIR=/run/user/1500 LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@"
}
listing() { (cd "$root/usr" && find . -printf '%p %y %s %m %T@\n' | sort); }
before=$(listing)

step "vantora --run all --size 2, as a user, offscreen"
status=0
as_tester vantora --run all --size 2 >"$work/vantora.out" 2>"$work/vantora.err" || status=$?
cat "$work/vantora.out"
[ "$status" -eq 0 ] || fail "vantora --run all ended with $status: $(cat "$work/vantora.err")"
full_test=$(sed -n 's/^Full Test: //p' "$work/vantora.out")
case $full_test in
  "/home/tester/.local/share/vantora/Full Test/"*.Tdv) ;;
  *) fail "the Full Test is not in the user's data folder: '$full_test'" ;;
esac
[ -s "$root$full_test" ] || fail "no Full Test file"
echo "Figures in the Full Test: $(grep -c '=' "$root$full_test" 2>/dev/null || echo 0)"

step "vantora --run integer-mem --size 2, as root"
status=0
in_root env HOME=/root QT_QPA_PLATFORM=offscreen vantora --run integer-mem --size 2 \
  >/dev/null 2>"$work/root.err" || status=$?
[ "$status" -eq 0 ] || fail "vantora as root ended with $status: $(cat "$work/root.err")"
[ -d "$root/root/.local/share/vantora/Full Test" ] ||
  fail "root's Full Test folder is not in root's data folder"
[ "$(listing)" = "$before" ] ||
  fail "the program wrote into /usr: $(diff <(echo "$before") <(listing) | head)"

step "vantora-bench and vantora-plot, as a user"
as_tester vantora-bench --size 16K --class int64 --op read,latency --repeat 1 --json \
  >"$root/home/tester/run.json" || fail "vantora-bench did not run"
grep -q '"points"' "$root/home/tester/run.json" || fail "vantora-bench wrote no points"
as_tester vantora-plot /home/tester/run.json -o /home/tester/chart.png || fail "vantora-plot"
file -b "$root/home/tester/chart.png" | grep -q "PNG image data" || fail "vantora-plot drew no PNG"
as_tester vantora-bench --size 32K --class int64 --op read --repeat 1 | sed -n '1,12p'

step "vantora-results with SQLite, as a user"
port=$(python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
as_tester vantora-results --db sqlite:/home/tester/results.sqlite --http "127.0.0.1:$port" \
  --tcp off >"$work/service.log" 2>&1 &
service_pid=$!
answer=""
for _ in $(seq 1 100); do
  answer=$(python3 -c 'import sys, urllib.request
print(urllib.request.urlopen(sys.argv[1], timeout=2).read().decode())' \
    "http://127.0.0.1:$port/api/v1/results" 2>/dev/null) && break
  kill -0 "$service_pid" 2>/dev/null || break
  sleep 0.1
done
kill "$service_pid" 2>/dev/null || true
wait "$service_pid" 2>/dev/null || true
service_pid=""
echo "$answer" | grep -q '"results"' || fail "the service did not answer: $(cat "$work/service.log")"
[ -s "$root/home/tester/results.sqlite" ] || fail "the service made no SQLite database"
echo "GET /api/v1/results: $answer"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "The packages install and run on a fresh Debian 12."
