#!/usr/bin/env bash
# Plays steps in name order in one game folder: a .play step is played by the game (started again
# on the same device after the first), a .op step runs each of its lines as a game-server operator
# command on the database of the back end inside the game, as an operator would between two
# sessions. Lines of a .op file are the command's words (shell quoting), without --db. A
# settings.json beside the steps is the game's settings from the first step on (for example
# "EmbeddedClockStartMs", so that a long game does not cross midnight on some runs only).
#   RunWithOperator.sh GAME GAME_SERVER CMAKE RUNNER HOME_DIR STEP [STEP...]
set -euo pipefail
game=$1 server=$2 cmake=$3 runner=$4 home=$5
shift 5
rm -rf "$home"
keep=OFF
for step in "$@"; do
  case "$step" in
    *.play)
      settings=$(dirname "$step")/settings.json
      [ -f "$settings" ] || settings=
      "$cmake" -DGAME="$game" -DSCRIPT="$step" -DHOME_DIR="$home" -DEXPECT_FAILURE=OFF -DKEEP_HOME=$keep \
        -DSETTINGS="$settings" -P "$runner"
      keep=ON ;;
    *.op)
      db="$home/data/shield-defence/server.db"
      if [ ! -f "$db" ]; then echo "$step: no game database at $db (a .play step must come first)" >&2; exit 1; fi
      while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in ''|'#'*) continue ;; esac
        eval "words=($line)"
        echo "game-server ${words[*]}"
        "$server" "${words[@]}" --db "$db"
      done < "$step" ;;
    *) echo "unknown step $step" >&2; exit 1 ;;
  esac
done
