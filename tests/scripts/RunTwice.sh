#!/usr/bin/env bash
# Plays one script twice, each time in fresh settings and data folders with the same seed, device
# and server start time, and checks that both runs are the same game: they end on the same frame,
# their last dump (end.json) is the same file, and the back end holds the same saved record.
# Each invocation plays in its own folder below HOME_DIR (so that repeats may run beside the suite),
# removed when both runs agree and kept for a look when they do not.
#   RunTwice.sh GAME HOME_DIR SCRIPT
set -euo pipefail
game=$1 script=$3
mkdir -p "$2"
home=$(mktemp -d "$2/XXXXXX")
for run in 1 2; do
  dir="$home/run$run"
  mkdir -p "$dir/config/shield-defence" "$dir/data"
  echo '{ "EmbeddedClockStartMs": "1798761600000" }' >"$dir/config/shield-defence/settings.json"
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
     "$game" --headless --fast --seed 1 --device-id replay --script "$script" >"$dir/out.txt" 2>"$dir/err.txt") || {
    cat "$dir/out.txt" "$dir/err.txt" >&2
    echo "run $run: the script failed" >&2
    exit 1
  }
  grep -o 'passed in [0-9]* frames' "$dir/out.txt" >"$dir/frames.txt"
  [ -f "$dir/end.json" ] || { echo "run $run: the script wrote no end.json" >&2; exit 1; }
  # The saved record and balances, without the ids the server draws at sign-up.
  sqlite3 "$dir/data/shield-defence/server.db" \
    "SELECT kind, key, value, updated_ms FROM user_data ORDER BY kind, key;
     SELECT collection, item_id, amount FROM inventory ORDER BY collection, item_id, stack_id;
     SELECT email, display_name, created_ms, last_login_ms, data_version, readonly_version FROM players;" \
    >"$dir/record.txt"
done
status=0
for f in frames.txt end.json record.txt; do
  if ! cmp -s "$home/run1/$f" "$home/run2/$f"; then
    echo "the two runs differ in $f:" >&2
    diff "$home/run1/$f" "$home/run2/$f" | cut -c1-300 | head -20 >&2 || true
    status=1
  fi
done
if [ $status -eq 0 ]; then
  echo "both runs: $(cat "$home/run1/frames.txt"), the same dump and record"
  rm -rf "$home"
else
  echo "the runs are kept in $home" >&2
fi
exit $status
