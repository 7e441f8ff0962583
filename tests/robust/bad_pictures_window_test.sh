#!/bin/bash
# The real game in a window, started in a folder of broken pictures: the
# first opening picture cut in half, the second with a header asking for
# 65536 x 65536 pixels, the fourteen missing-part pictures of random bytes,
# an empty palette, a folder for the silhouette. The screen shows exactly
# what the decoder makes of them (the top half of the doll; nothing for
# the rest; the frame on top), and the run goes on through all three games
# to Esc in the third, exit code 1.
#   bad_pictures_window_test.sh CUERPO WINDOW_TOOL PICTURES
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
[ -n "${ROBUST_TRACE:-}" ] && set -x
CUERPO=$(realpath "$1") TOOL=$(realpath "$2") PICTURES=$(realpath "$3")
[ -f "$PICTURES/muneco0.pcx" ] || skip "the pictures are not built ($PICTURES)"

play=$WORK/play
mkdir -p "$play"
"$TOOL" break "$PICTURES" "$play" truncated muneco0.pcx || fail "cannot break the pictures"
"$TOOL" break "$PICTURES" "$play" huge-header muneco1.pcx
"$TOOL" break "$PICTURES" "$play" random-bytes sincabe.pcx sintron.pcx sinbra.pcx sinbrade.pcx \
  sinbraiz.pcx sinpier.pcx sinpide.pcx sinpiiz.pcx sinmanos.pcx sinmade.pcx sinmaiz.pcx \
  sinpies.pcx sinpiede.pcx sinpieiz.pcx
"$TOOL" break "$PICTURES" "$play" empty partes.pcx
"$TOOL" break "$PICTURES" "$play" directory silueta.pcx
"$TOOL" screen "$WORK/opening.ppm" "$play/muneco0.pcx" || fail "cannot draw the expected screen"
"$TOOL" screen "$WORK/framed.ppm" "$play/muneco0.pcx" --frame

start_x 640 480 wm
cd "$play"
start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "no window"
started=$(now_ms)

# shot_matches NAME WANT.ppm [LEFT]: a screenshot equals the expected
# screen, from column LEFT on (the pointer lives left of it).
shot_matches() {
  local name=$1 want=$2 left=${3:-0}
  screenshot "$WORK/$name.png"
  convert "$WORK/$name.png" -crop "$((640 - left))x480+$left+0" +repage "$WORK/$name-cut.png"
  convert "$want" -crop "$((640 - left))x480+$left+0" +repage "$WORK/$name-want.png"
  local differ
  differ=$(pixels_differing "$WORK/$name-cut.png" "$WORK/$name-want.png")
  [ "$differ" = 0 ] || fail "$name: $differ pixels differ from what the decoder makes of the files"
  echo "$name: as the decoder draws it"
}

sleep_until $((started + 1500))
shot_matches "half-a-doll" "$WORK/opening.ppm"
sleep_until $((started + 4500))  # the huge header: nothing more drawn
shot_matches "huge-header" "$WORK/opening.ppm"
sleep_until $((started + 7500))  # game 1, a picture of noise and an empty palette
shot_matches "game-1" "$WORK/framed.ppm" 160
kill -0 "$APP_PID" 2>/dev/null || fail "the game ended in game 1"

# Esc until the run ends: game 1, game 2 (the silhouette a folder), game 3.
escape_to_the_end "broken pictures" 80
grep -qi 'sanitizer\|runtime error' "$WORK/cuerpo.err" && fail "$(cat "$WORK/cuerpo.err")"
echo "PASS (exit code $APP_RC)"
