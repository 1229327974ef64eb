#!/usr/bin/env bash
# Sets up, builds and runs every test. The print tests print into a private print service started
# for this run (scripts/print-service.sh) and stopped afterwards, whatever the outcome; where it
# cannot be started, they are skipped and say so. The results service's tests run against SQLite
# and against a private PostgreSQL server started the same way (scripts/postgres-service.sh); it
# must start, so those tests never go unrun.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

print_folder=$(mktemp -d "${TMPDIR:-/tmp}/vantora-print-XXXXXX")
postgres_folder=$(mktemp -d "${TMPDIR:-/tmp}/vantora-postgres-XXXXXX")
finish() {
  scripts/print-service.sh stop "$print_folder"
  scripts/postgres-service.sh stop "$postgres_folder"
  rm -rf "$print_folder" "$postgres_folder"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if service=$(scripts/print-service.sh start "$print_folder"); then
  while IFS= read -r variable; do
    export "$variable"
  done <<<"$service"
  echo "Print tests: printing into the private print service in $print_folder"
else
  echo "Print tests: the private print service did not start, so they will be skipped" >&2
fi
postgres=$(scripts/postgres-service.sh start "$postgres_folder")
export "${postgres?}"
echo "Results service tests: on SQLite and on the private PostgreSQL server in $postgres_folder"
ctest --test-dir build --output-on-failure -j2
