#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for load runs, started by hand:
#   server/load/pg-cluster.sh start DIR   # prints the --database URL
#   server/load/pg-cluster.sh stop DIR    # stops it and removes DIR
#   server/load/pg-cluster.sh restart DIR # starts the cluster in DIR again (after a crash)
# It listens on a unix socket inside DIR only (no TCP port), with PostgreSQL's durable defaults
# (fsync and synchronous commit on), so the numbers are those of a real deployment's settings.
# PG_OPTIONS adds server options (e.g. "-c commit_delay=200 -c commit_siblings=5").
# Under root the cluster belongs to `nobody`, as PostgreSQL refuses to run as root.
set -euo pipefail
command=${1:-}; dir=${2:-}
if [[ -z "$command" || -z "$dir" ]]; then echo "usage: $0 start|stop|restart DIR" >&2; exit 2; fi
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
  echo "PostgreSQL is not installed (no /usr/lib/postgresql/<version>/bin/initdb; ./hop deps installs it)" >&2; exit 1
fi
as_owner=()
if [[ $(id -u) == 0 ]]; then as_owner=(runuser -u nobody --); fi
run_server() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s \
    -o "-c listen_addresses='' -k $dir -p 5432 -c max_connections=300 -c shared_buffers=256MB ${PG_OPTIONS:-}" start
}
case "$command" in
  start)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    if [[ ${#as_owner[@]} -gt 0 ]]; then chown nobody "$dir"; fi
    "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U hopscape -A trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    run_server
    echo "postgresql://hopscape@/postgres?host=$dir&port=5432"
    ;;
  restart)
    dir=$(cd "$dir" && pwd)
    run_server
    ;;
  stop)
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w -s stop || true
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop|restart DIR" >&2; exit 2 ;;
esac
