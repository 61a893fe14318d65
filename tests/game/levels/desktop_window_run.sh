#!/bin/sh
# The whole game in a real window: "Title Code" must write the door code into the
# window's title, and "Restless Window" must move the window about near the
# screen's top-left corner. Both are read from outside, off the X server, while
# the game runs; each run leaves a screenshot of its room.
# Usage: desktop_window_run.sh VEXMOOR ASSETS DATA_DIR
set -eu
game=$1 assets=$2 data=$3
rm -rf "$data"
mkdir -p "$data"

"$game" --assets "$assets" --data-dir "$data/title" --scene "Title Code" --frames 300 --screenshot "$data/title-code.png" &
pid=$!
titled=no
for _ in $(seq 1 200); do
  if xprop -name 7294 WM_NAME 2>/dev/null | grep -q '"7294"'; then titled=yes; break; fi
  sleep 0.05
done
wait $pid
echo "window titled with the code: $titled"
[ "$titled" = yes ]

"$game" --assets "$assets" --data-dir "$data/window" --scene "Restless Window" --frames 300 --screenshot "$data/restless-window.png" &
pid=$!
: >"$data/places"
for _ in $(seq 1 60); do
  xwininfo -name Vexmoor 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {print x, $NF}' >>"$data/places" || true
  sleep 0.1
done
wait $pid
sort -u "$data/places" >"$data/distinct"
echo "window seen at $(wc -l <"$data/distinct") places:"
cat "$data/distinct"
# Every place inside the jump's range, and more than a couple of them.
awk '{ if ($1 < -100 || $1 > 99 || $2 < -100 || $2 > 99) bad = 1 } END { exit bad }' "$data/distinct"
[ "$(wc -l <"$data/distinct")" -ge 3 ]
