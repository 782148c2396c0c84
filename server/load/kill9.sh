#!/usr/bin/env bash
# kill -9 in the middle of the load: 200 players play; halfway the server is killed outright;
# it is started again on the same data, and the store is audited against what the players were
# answered: every accepted round end there exactly once, with the award that was answered.
#   server/load/kill9.sh [--database URL] [--players 200] [--seconds 10]
# Prints PASS or FAIL (exit 0 or 1). BUILD picks the build folder (default build/release).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/server-control.sh"
read_arguments "$@"
DATA=$(mktemp -d /tmp/hopscape-kill9-XXXXXX)
database=(); [[ -n "$DATABASE" ]] && database=(--database "$DATABASE")
load=("$BUILD/server/load/hopscape-load")

start_server "$DATA/server.log"
"${load[@]}" run --port "$SERVER_PORT" --data-dir "$DATA" "${database[@]}" --players "$players" \
  --seconds "$seconds" --journal "$DATA/journal" --no-audit --allow-errors >"$DATA/load.txt" 2>&1 &
load_pid=$!
sleep "$(awk -v s="$seconds" 'BEGIN {print s / 2}')"
answered_before=$(grep -c '^A ' "$DATA/journal" || true)
kill -9 "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null || true
echo "killed the server with -9 after $answered_before accepted round ends"
wait "$load_pid" || true
cat "$DATA/load.txt"

start_server "$DATA/server.log"
echo "restarted on the same data (port $SERVER_PORT)"
status=0
"${load[@]}" audit --data-dir "$DATA" "${database[@]}" --journal "$DATA/journal" || status=$?
kill -TERM "$SERVER_PID"; wait "$SERVER_PID" || true
if [[ $status == 0 ]]; then echo "kill -9: PASS"; else echo "kill -9: FAIL (data kept in $DATA)"; exit 1; fi
rm -rf "$DATA"
