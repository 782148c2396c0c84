#!/usr/bin/env bash
# One load run: a fresh hopscape-server (SQLite in a temp data folder, or --database URL), the
# simulated players against it, the store audit, then the server stopped.
#   server/load/load.sh [--database URL] [--players 200] [--seconds 10]
# BUILD picks the build folder (default build/release).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/server-control.sh"
read_arguments "$@"
DATA=$(mktemp -d /tmp/hopscape-load-XXXXXX)
start_server "$DATA/server.log"
status=0
database=(); [[ -n "$DATABASE" ]] && database=(--database "$DATABASE")
"$BUILD/server/load/hopscape-load" run --port "$SERVER_PORT" --data-dir "$DATA" "${database[@]}" \
  --players "$players" --seconds "$seconds" --journal "$DATA/journal" || status=$?
kill -TERM "$SERVER_PID"; wait "$SERVER_PID" || true
rm -rf "$DATA"
exit $status
