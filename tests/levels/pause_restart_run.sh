#!/bin/sh
# The whole game on "Pit": paused for five seconds of real time with right held
# (the level must not move under the panel), resumed, restarted with R, finished.
# The stored counters are then read back from the preference store by the sqlite3
# client: one restart, and no death (a level running under the panel would have
# walked the player into the pit).
# Usage: pause_restart_run.sh VEXMOOR ASSETS INPUT DATA_DIR
set -eu
game=$1 assets=$2 script=$3 data=$4
rm -rf "$data"
"$game" --headless --assets "$assets" --data-dir "$data" --scene Pit --input "$script" --until-scene "Upside Down" --frames 700
reloads=$(sqlite3 "$data/prefs.db" "SELECT value FROM prefs WHERE key = 'reloads'")
deaths=$(sqlite3 "$data/prefs.db" "SELECT coalesce(max(value), 0) FROM prefs WHERE key = 'deaths'")
echo "reloads=$reloads deaths=$deaths"
[ "$reloads" = 1 ] && [ "$deaths" = 0 ]
