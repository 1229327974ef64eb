#!/usr/bin/env bash
# A private PostgreSQL server for the results service's tests: a cluster of its own in FOLDER,
# reached only through a Unix socket in FOLDER (no TCP port), with a database "results" that the
# user "vantora" may use without a password. The machine's own PostgreSQL stays untouched.
#
#   scripts/postgres-service.sh start FOLDER   starts it; prints the environment the tests need
#   scripts/postgres-service.sh start FOLDER durable   the same, syncing every commit to disk as
#                                              a production server does (for measurements)
#   scripts/postgres-service.sh stop FOLDER    stops it (nothing happens when it is not running)
#
# PostgreSQL refuses to run as root, so under root the cluster belongs to the system user
# "postgres" (Debian's postgresql package creates it) and its programs run as that user.
set -euo pipefail

fail() {
  echo "postgres service: $*" >&2
  exit 1
}

# The newest installed server's programs.
bin_folder() {
  local folder
  folder=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$folder" ] && [ -x "$folder/initdb" ] && [ -x "$folder/pg_ctl" ] ||
    fail "PostgreSQL's server programs (Debian package postgresql) are not installed"
  echo "$folder"
}

# Runs a command as the cluster's owner.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start() {
  local folder=$1 fsync=off bin
  [ "${2:-}" = durable ] && fsync=on
  bin=$(bin_folder)
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || fail "there is no system user postgres to run the server as"
    mkdir -p "$folder"
    chown postgres: "$folder"
  fi
  chmod 0700 "$folder"
  as_owner "$bin/initdb" -D "$folder/data" -U vantora --auth=trust --encoding=UTF8 --locale=C \
    --no-sync >"$folder/initdb.log" 2>&1 || {
    cat "$folder/initdb.log" >&2
    fail "initdb failed"
  }
  # The socket folder is the cluster's own: no other user can reach the server. fsync is off
  # unless asked for, because the cluster holds test data only.
  as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$folder' -c fsync=$fsync" \
    start >/dev/null || {
    cat "$folder/server.log" >&2 2>/dev/null || true
    fail "the server did not start"
  }
  as_owner "$bin/createdb" -h "$folder" -U vantora results || {
    stop "$folder"
    fail "the database could not be created"
  }
  echo "VANTORA_TEST_POSTGRESQL=postgresql://vantora@/results?host=$folder"
}

stop() {
  local folder=$1 bin
  [ -f "$folder/data/postmaster.pid" ] || return 0
  bin=$(bin_folder)
  as_owner "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
}

case "${1:-} ${2:+folder} ${3:-}" in
  "start folder "|"start folder durable") start "$2" "${3:-}" ;;
  "stop folder ") stop "$2" ;;
  *) fail "usage: $0 start FOLDER [durable] | stop FOLDER" ;;
esac
