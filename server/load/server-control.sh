# Shared by load.sh and kill9.sh: their arguments, and a hopscape-server for a load run.
BUILD=${BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/release}

# read_arguments ARGS...: sets DATABASE, players and seconds.
read_arguments() {
  DATABASE=; players=200; seconds=10
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --database) DATABASE=$2; shift 2 ;;
      --players) players=$2; shift 2 ;;
      --seconds) seconds=$2; shift 2 ;;
      *) echo "usage: $0 [--database URL] [--players N] [--seconds S]" >&2; exit 2 ;;
    esac
  done
}

SERVER_SETTINGS=(
  --setting RoundWallClockCheck=off
  # The players all come from one address and play far faster than people: the limits step aside.
  --setting AddressRequestsPerSecond=1000000 --setting AddressBurst=1000000
  --setting AccountRequestsPerSecond=100000 --setting AccountBurst=100000
  # Twice the default pool: 200 players keep more requests at the database at once.
  --setting StoreConnections=${STORE_CONNECTIONS:-32}
)

# start_server LOG: starts, on $DATA (and $DATABASE when set), the server in the background, sets SERVER_PID and SERVER_PORT.
start_server() {
  local log=$1 database=()
  [[ -n "${DATABASE:-}" ]] && database=(--database "$DATABASE")
  "$BUILD/server/hopscape-server" --data-dir "$DATA" --listen 127.0.0.1 --port 0 \
    "${database[@]}" "${SERVER_SETTINGS[@]}" >"$log.out" 2>>"$log" &
  SERVER_PID=$!
  SERVER_PORT=
  for _ in $(seq 100); do
    SERVER_PORT=$(awk '/^listening/ {print $2}' "$log.out" 2>/dev/null || true)
    [[ -n "$SERVER_PORT" ]] && return 0
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "hopscape-server did not start; its log:" >&2
  tail -5 "$log" >&2
  return 1
}
