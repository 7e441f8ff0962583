#!/usr/bin/env bash
# Makes the README's and the metainfo's screenshots from a real run of the
# game in a private X server (640x480, openbox): docs/screenshots/game1.png
# (what is missing?), game2.png (build the doll, three parts placed) and
# game3.png (what is this?). Each step waits until the screen shows what it
# should, so a screenshot is never taken of a half-drawn or wrong screen.
#
#   scripts/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
out=$top/docs/screenshots

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target cuerpo cuerpo_pictures >/dev/null
pictures=$build/pictures

source "$top/tests/packaging/packaging_lib.sh"
need xdotool

start_x 640 480 wm
make_expected_screens "$pictures"
convert "$pictures/silueta.pcx" "$pictures/partes.pcx" -geometry +0+0 -composite "$WORK/tmp.png"
with_frame "$WORK/tmp.png" "$WORK/want/silhouette.png"

(cd "$WORK" && exec "$build/cuerpo") >"$WORK/game.out" 2>"$WORK/game.err" &
APP_PID=$!
STARTED_PIDS+=("$APP_PID")

# The pointer rests on "cabeza" in every shot, as a child's hand would.
point_at_palette() {
  xdotool mousemove 60 290
  sleep 0.5
}

# Keeps a screenshot small: the 16 colours need no more than 8 bits.
keep() {
  mkdir -p "$out"
  convert "$1" -strip PNG8:"$out/$2"
  echo "$out/$2: $(identify -format '%wx%h' "$out/$2"), $(stat -c %s "$out/$2") bytes"
}

# 1. What is missing? The first of the fourteen pictures.
wait_for_screen 15 "$WORK/shot.png" "$WORK/want"/game1-*.png >/dev/null ||
  fail "the first game never showed: $(cat "$WORK/game.err")"
point_at_palette
grab_screen "$WORK/game1.png"
keep "$WORK/game1.png" game1.png

# 2. Build the doll: Esc skips to it; head, trunk and arms are put on. Each
# part is drawn and rewarded before the next key is read.
xdotool key Escape
wait_for_screen 5 "$WORK/shot.png" "$WORK/want/silhouette.png" >/dev/null ||
  fail "Esc did not lead to the silhouette of the second game"
for digit in 4 3 6; do
  grab_screen "$WORK/before.png"
  xdotool key "$digit"
  sleep 3.5
  grab_screen "$WORK/after.png"
  [ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1 | cut -d' ' -f1)" != 0 ] ||
    fail "key $digit put nothing on the doll"
done
point_at_palette
grab_screen "$WORK/game2.png"
keep "$WORK/game2.png" game2.png

# 3. What is this? Esc skips to it; the green arrow points at a part of the
# silhouette.
xdotool key Escape
for _ in $(seq 50); do
  sleep 0.1
  grab_screen "$WORK/shot.png"
  matches_but_pointer "$WORK/shot.png" "$WORK/want/silhouette.png" && continue
  # The arrow's green (colour 10) right of the palette means it is drawn.
  green=$(convert "$WORK/shot.png" -crop 500x472+136+4 +repage -fill black +opaque '#55FF55' \
    -fill white -opaque '#55FF55' -format '%[fx:round(mean*w*h)]' info:)
  [ "$green" -gt 100 ] && break
done
[ "${green:-0}" -gt 100 ] || fail "the third game's arrow never showed"
point_at_palette
grab_screen "$WORK/game3.png"
keep "$WORK/game3.png" game3.png

# Esc in the third game ends the program.
xdotool key Escape
for _ in $(seq 50); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "Esc in the third game did not end the program"
exit 0
