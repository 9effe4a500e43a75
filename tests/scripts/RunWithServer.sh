#!/usr/bin/env bash
# Plays one script against game-server over HTTP: starts the server on a free port of this machine
# (a scratch database in HOME_DIR), plays, and stops the server whatever the outcome.
#   RunWithServer.sh GAME GAME_SERVER CMAKE RUNNER SCRIPT HOME_DIR
set -euo pipefail
game=$1 server=$2 cmake=$3 runner=$4 script=$5 home=$6
rm -rf "$home"
mkdir -p "$home"
printf '{"TitleId":"%s","CurrencyID":%s}\n' \
  "$(python3 -c 'import json,sys;print(json.load(open(sys.argv[1]))["TitleId"])' "$(dirname "$runner")/../../assets/config/game.json")" \
  "$(python3 -c 'import json,sys;print(json.dumps(json.load(open(sys.argv[1]))["CurrencyID"]))' "$(dirname "$runner")/../../assets/config/game.json")" \
  > "$home/server-config.json"
coproc SERVER { exec "$server" serve --listen 127.0.0.1:0 --db "$home/server.db" --config "$home/server-config.json"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
read -r -t 10 line <&"${SERVER[0]}"
case "$line" in
  "listening on http://127.0.0.1:"*) url=${line#listening on } ;;
  *) echo "game-server did not start: $line" >&2; exit 1 ;;
esac
"$cmake" -DGAME="$game" -DSCRIPT="$script" -DHOME_DIR="$home/game" -DEXPECT_FAILURE=OFF -DBACKEND="$url" -P "$runner"
