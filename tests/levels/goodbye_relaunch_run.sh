#!/bin/sh
# "Goodbye" as the whole game meets it, across launches. On a fresh data folder a
# walk right stays in the walled room. On another, Alt+F4 in the room, the game
# closes, and on the next launch the same walk leaves the room. Progress is read
# back from the preference store by the sqlite3 client: only a walk that left the
# room raised it.
# Usage: goodbye_relaunch_run.sh VEXMOOR ASSETS ALT_F4_INPUT WALK_INPUT DATA_DIR
set -eu
game=$1 assets=$2 altf4=$3 walk=$4 data=$5
progress() { sqlite3 "$1/prefs.db" "SELECT coalesce(max(value), 0) FROM prefs WHERE key = 'lvl'"; }
rm -rf "$data"
"$game" --headless --assets "$assets" --data-dir "$data/walled" --scene Goodbye --input "$walk" --frames 600
"$game" --headless --assets "$assets" --data-dir "$data/left" --scene Goodbye --input "$altf4" --frames 60
"$game" --headless --assets "$assets" --data-dir "$data/left" --scene Goodbye --input "$walk" --frames 600
walled=$(progress "$data/walled") left=$(progress "$data/left")
echo "progress walled in: $walled; after Alt+F4 and a relaunch: $left"
[ "$walled" -le 1 ] && [ "$left" -gt 1 ]
