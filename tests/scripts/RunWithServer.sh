#!/usr/bin/env bash
# Plays scripts against game-server over HTTP: starts the server on a free port of this machine
# (a scratch database in HOME_DIR) and plays the first script; every further script is played after
# the server was killed (SIGKILL) and started again on the same database, in the same game folder
# (the game started again on the same device). The server is stopped whatever the outcome.
#   RunWithServer.sh GAME GAME_SERVER CMAKE RUNNER HOME_DIR SCRIPT [SCRIPT...]
set -euo pipefail
game=$1 server=$2 cmake=$3 runner=$4 home=$5
shift 5
rm -rf "$home"
mkdir -p "$home"
# The game's own deployment config names the title and the currencies the server must know. Fast
# frames outrun the server's wall clock a hundredfold, so the per-window write limits, counted in
# the game's time by its own save pump, are lifted on the server here.
config="$home/server-config.json"
sed '0,/{/s//{ "ServerLimits": { "KeyWritesPerWindow": 1000000, "InventoryWritesPerWindow": 1000000 },/' \
  "$(dirname "$runner")/../../assets/config/game.json" >"$config"
server_pid=""
stop() { if [ -n "$server_pid" ]; then kill -9 "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi; server_pid=""; }
trap stop EXIT
start() {
  coproc SERVER { exec "$server" serve --listen 127.0.0.1:0 --db "$home/server.db" --config "$config"; }
  server_pid=$SERVER_PID
  read -r -t 10 line <&"${SERVER[0]}"
  case "$line" in
    "listening on http://127.0.0.1:"*) url=${line#listening on } ;;
    *) echo "game-server did not start: $line" >&2; exit 1 ;;
  esac
}
keep=OFF
for script in "$@"; do
  stop
  start
  "$cmake" -DGAME="$game" -DSCRIPT="$script" -DHOME_DIR="$home/game" -DEXPECT_FAILURE=OFF -DKEEP_HOME=$keep \
    -DBACKEND="$url" -P "$runner"
  keep=ON
done
