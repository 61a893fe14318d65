#!/bin/sh
# The whole game in a window: the first theme colour picked by dragging its knob,
# the game quit and started again. The stored "Col1" is read back with the sqlite3
# client, and the second start's menu must show it: no pure white left on screen,
# and plenty of the picked colour.
# Usage: colour_pick_run.sh VEXMOOR ASSETS INPUT DATA_DIR
set -eu
game=$1 assets=$2 script=$3 data=$4
rm -rf "$data"
mkdir -p "$data"
"$game" --assets "$assets" --data-dir "$data" --input "$script" --screenshot "$data/picked.png"
col1=$(sqlite3 "$data/prefs.db" "SELECT value FROM prefs WHERE key = 'Col1'")
red=$(sqlite3 "$data/prefs.db" "SELECT value FROM prefs WHERE key = 'Col1_R'")
echo "Col1=$col1 Col1_R=$red"
[ -n "$col1" ] && [ "$col1" != "AAAAgD8AAIA/AACAPwAAgD8=" ]
"$game" --assets "$assets" --data-dir "$data" --frames 120 --screenshot "$data/relaunch.png"
python3 - "$data/relaunch.png" "$col1" <<'PY'
import base64, struct, sys, zlib
png = open(sys.argv[1], 'rb').read()
r, g, b, a = struct.unpack('<4f', base64.b64decode(sys.argv[2])[1:17])
pos, idat, w = 8, b'', 0
while pos < len(png):
    n, kind = struct.unpack('>I4s', png[pos:pos + 8])
    body = png[pos + 8:pos + 8 + n]
    if kind == b'IHDR': w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
    if kind == b'IDAT': idat += body
    pos += 12 + n
px = 4 if ctype == 6 else 3
raw, rows, prev = zlib.decompress(idat), [], bytearray(w * px)
for y in range(h):
    f, line = raw[y * (w * px + 1)], bytearray(raw[y * (w * px + 1) + 1:(y + 1) * (w * px + 1)])
    for i in range(len(line)):
        left = line[i - px] if i >= px else 0
        up, ul = prev[i], prev[i - px] if i >= px else 0
        p = left + up - ul
        pred = [0, left, up, (left + up) // 2,
                left if abs(p - left) <= abs(p - up) and abs(p - left) <= abs(p - ul) else up if abs(p - up) <= abs(p - ul) else ul][f]
        line[i] = (line[i] + pred) & 255
    rows.append(line)
    prev = line
want = (round(r * 255), round(g * 255), round(b * 255))
white = picked = 0
for line in rows:
    for i in range(0, len(line), px):
        c = tuple(line[i:i + 3])
        white += c == (255, 255, 255)
        picked += all(abs(c[k] - want[k]) <= 8 for k in range(3))
print(f"picked colour {want}: {picked} pixels, pure white: {white}")
sys.exit(0 if picked > 2000 and white == 0 else 1)
PY
