#!/bin/bash
# The real game in a window, started in a folder where the two opening
# pictures are named pipes: muneco0.pcx with no writer (opening it would
# wait for one for ever), muneco1.pcx with a writer that wrote the first
# bytes of a header and waits (reading it would wait for ever). Neither is
# drawn; the opening's pauses pass on a black screen, the first game
# shows its pictures from the build's folder, and Esc in each game ends
# the run with exit code 1.
#   fifo_picture_window_test.sh CUERPO WINDOW_TOOL PICTURES
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
[ -n "${ROBUST_TRACE:-}" ] && set -x
CUERPO=$(realpath "$1") TOOL=$(realpath "$2") PICTURES=$(realpath "$3")
[ -f "$PICTURES/muneco0.pcx" ] || skip "the pictures are not built ($PICTURES)"
need convert compare import

play=$WORK/play
mkdir -p "$play"
mkfifo "$play/muneco0.pcx" "$play/muneco1.pcx" || fail "cannot make the pipes"
# This shell holds the second pipe open for reading and writing: a reader
# finds the few bytes, then waits for more that never come.
exec 3<>"$play/muneco1.pcx"
printf '\012\005\001\001' >&3
"$TOOL" screen "$WORK/black.ppm" || fail "cannot draw the expected screen"
for missing in "$PICTURES"/sin*.pcx; do
  "$TOOL" screen "$WORK/game1-$(basename "$missing" .pcx).ppm" "$missing" \
    "$PICTURES/partes.pcx" --frame
done

start_x 640 480 wm
cd "$play"
start_app cuerpo "$CUERPO"
[ -n "$(wait_window 10)" ] || fail "no window within 10 s"
started=$(now_ms)

# matches SHOT WANT LEFT: the screenshot equals the expected screen from
# column LEFT on (the pointer lives left of it in the games).
matches() {
  convert "$1" -crop "$((640 - $3))x480+$3+0" +repage "$1-cut.png"
  convert "$2" -crop "$((640 - $3))x480+$3+0" +repage "$1-want.png"
  [ "$(pixels_differing "$1-cut.png" "$1-want.png")" = 0 ]
}

sleep_until $((started + 1500))
screenshot "$WORK/opening0.png"
matches "$WORK/opening0.png" "$WORK/black.ppm" 0 || fail "something was drawn for muneco0.pcx"
sleep_until $((started + 4500))
screenshot "$WORK/opening1.png"
matches "$WORK/opening1.png" "$WORK/black.ppm" 0 || fail "something was drawn for muneco1.pcx"
echo "opening: nothing drawn for the two pipes"

# The first game's screen: one doll without a part, the palette and the
# frame, within 10 s of the start.
seen=
while [ -z "$seen" ] && (($(now_ms) < started + 10000)); do
  screenshot "$WORK/game1.png"
  for want in "$WORK"/game1-*.ppm; do
    if matches "$WORK/game1.png" "$want" 160; then
      seen=$(basename "$want" .ppm)
      break
    fi
  done
  [ -n "$seen" ] || sleep 0.2
done
[ -n "$seen" ] || fail "the first game's screen never showed ($(cat "$WORK/cuerpo.err"))"
echo "game 1 shown after $(ms_to_s $(($(now_ms) - started))) s (${seen#game1-})"

escape_to_the_end "pipes for pictures" 80
grep -qi 'sanitizer\|runtime error' "$WORK/cuerpo.err" && fail "$(cat "$WORK/cuerpo.err")"
echo "PASS (exit code $APP_RC)"
