#!/usr/bin/env bash
# kill -9 of the database in the middle of the load: 200 players play against a server on a
# throw-away PostgreSQL cluster (pg-cluster.sh, durable settings); halfway the cluster's postmaster
# is killed outright; the cluster is started again and the store is audited against what the
# players were answered: every answered round start there, every accepted round end exactly once
# with the award that was answered.
#   server/load/kill9-database.sh [--players 200] [--seconds 10]
# Prints PASS or FAIL (exit 0 or 1). BUILD picks the build folder (default build/release).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/server-control.sh"
read_arguments "$@"
if [[ -n "$DATABASE" ]]; then echo "$0 makes its own cluster: no --database" >&2; exit 2; fi
DATA=$(mktemp -d /tmp/hopscape-kill9db-XXXXXX)
cluster=$(mktemp -d /tmp/hopscape-kill9db-pg-XXXXXX)
DATABASE=$("$here/pg-cluster.sh" start "$cluster")
load=("$BUILD/server/load/hopscape-load")

start_server "$DATA/server.log"
"${load[@]}" run --port "$SERVER_PORT" --data-dir "$DATA" --database "$DATABASE" --players "$players" \
  --seconds "$seconds" --journal "$DATA/journal" --no-audit --allow-errors >"$DATA/load.txt" 2>&1 &
load_pid=$!
sleep "$(awk -v s="$seconds" 'BEGIN {print s / 2}')"
answered_before=$(grep -c '^A ' "$DATA/journal" || true)
kill -9 "$(head -1 "$cluster/data/postmaster.pid")"
echo "killed the database with -9 after $answered_before accepted round ends"
wait "$load_pid" || true
kill -TERM "$SERVER_PID"; wait "$SERVER_PID" || true
cat "$DATA/load.txt"

"$here/pg-cluster.sh" restart "$cluster"
echo "restarted the database on the same files"
status=0
"${load[@]}" audit --data-dir "$DATA" --database "$DATABASE" --journal "$DATA/journal" || status=$?
"$here/pg-cluster.sh" stop "$cluster"
if [[ $status == 0 ]]; then echo "kill -9 of the database: PASS"; else echo "kill -9 of the database: FAIL (data kept in $DATA)"; exit 1; fi
rm -rf "$DATA"
