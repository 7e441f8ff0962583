#!/bin/bash
# The SDL machine on a 1920x1080 desktop, driven from outside with xdotool:
# the screen doubled to 1280x960 in the middle with black bars, the 16
# colours exact, clicks landing on the row clicked, the pointer held to the
# palette strip, keys arriving as the PC gave them, Alt+Enter kept by the
# host.
#   probe_full_hd_test.sh HOST_PROBE
source "$(dirname "$0")/xvfb_lib.sh"
PROBE=$1

start_x 1920 1080 wm
start_app probe "$PROBE" --picture "$WORK/expected.ppm"
wait_line "$WORK/probe.out" '^ready' 10 || fail "the probe did not start: $(cat "$WORK/probe.err")"
window=$(wait_window)
[ -n "$window" ] || fail "no window"
sleep 0.5

# --- The picture: doubled, centred, black bars, nothing blurred. ---
screenshot "$WORK/shot.png"
convert -size 1920x1080 xc:black \( "$WORK/expected.ppm" -sample 200% \) -geometry +320+60 \
  -composite "$WORK/want.png"
differ=$(pixels_differing "$WORK/shot.png" "$WORK/want.png")
if [ "$differ" != 0 ]; then
  # Only the arrow may differ, and it lies inside the palette strip.
  convert "$WORK/shot.png" -fill black -draw 'rectangle 328,60 650,1020' "$WORK/shot_masked.png"
  convert "$WORK/want.png" -fill black -draw 'rectangle 328,60 650,1020' "$WORK/want_masked.png"
  masked=$(pixels_differing "$WORK/shot_masked.png" "$WORK/want_masked.png")
  [ "$masked" = 0 ] || fail "$masked pixels of the scaled picture or its bars differ"
fi
# The colours exactly as the PC's 16-colour palette has them, read in the
# stripes of the test picture (40 screen pixels each, rows 0..239).
palette=(000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA
         555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF)
for i in $(seq 0 15); do
  x=$((320 + (i * 40 + 20) * 2))
  got=$(convert "$WORK/shot.png" -format "%[hex:p{$x,500}]" info: | cut -c1-6)
  [ "$got" = "${palette[$i]}" ] || fail "colour $i shows as $got, not ${palette[$i]}"
done

# --- Clicks land on the row clicked. ---
# Screen row y is output row 60 + 2y (+1 for the middle of the pixel).
for y in 50 120 200 290 350 430 0 479; do
  xdotool mousemove 500 $((60 + 2 * y + 1)) click 1
  wait_line "$WORK/probe.out" "^release [0-9]* $y 0" 5 ||
    fail "a click on row $y was not seen there: $(tail -n3 "$WORK/probe.out")"
done
grep -q "^press [0-9]* 290 1" "$WORK/probe.out" || fail "the press at row 290 is missing"

# --- The pointer cannot leave the strip; moving back moves it at once. ---
# A mouse moves the system pointer by steps: pushed far right, it stops at
# the strip's right edge (column 131 is output columns 582..583).
xdotool mousemove 400 600 mousemove_relative 900 0
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
[ "$X" -ge 328 ] && [ "$X" -lt 584 ] || fail "the system pointer left the strip: x=$X"
xdotool key p
wait_line "$WORK/probe.out" '^at 131 270' 5 || fail "pushed right, not at 131,270: $(tail -n2 "$WORK/probe.out")"
xdotool mousemove_relative -- -40 0
sleep 0.3
xdotool key p
wait_line "$WORK/probe.out" '^at 111 270' 5 ||
  fail "moving left after pushing right did not move at once: $(tail -n2 "$WORK/probe.out")"
xdotool mousemove_relative -- -900 -900
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
[ "$X" -ge 328 ] && [ "$Y" -ge 60 ] || fail "the system pointer left the strip: $X,$Y"
xdotool key p
wait_line "$WORK/probe.out" '^at 4 0' 5 || fail "pushed up left, not at 4,0: $(tail -n2 "$WORK/probe.out")"
# A device that places the pointer (a tablet, a touch screen) is clamped.
xdotool mousemove 1700 700
sleep 0.3
xdotool key p
wait_line "$WORK/probe.out" '^at 131 320' 5 || fail "placed far right, not at 131,320: $(tail -n2 "$WORK/probe.out")"

# --- Keys as the PC gave them; Alt+Enter kept by the host. ---
before=$(grep -c '^key' "$WORK/probe.out")
xdotool key Right Escape Return BackSpace F1 ctrl+c alt+q alt+F6 4 M
wait_line "$WORK/probe.out" '^key 77$' 5
sleep 0.5
keys=$(grep '^key' "$WORK/probe.out" | tail -n +$((before + 1)) | cut -d' ' -f2 | tr '\n' ' ')
[ "$keys" = "0 77 27 13 8 0 59 3 0 16 0 109 52 77 " ] || fail "keys read as: $keys"

full=$(xdotool getwindowgeometry "$window" | grep Geometry)
xdotool key alt+Return
sleep 1
windowed=$(xdotool getwindowgeometry "$window" | grep Geometry)
[ "$windowed" != "$full" ] || fail "Alt+Enter did not leave full-screen ($full)"
echo "$windowed" | grep -Eq 'Geometry: (640x480|1280x960)$' || fail "the window is not a multiple of 640x480: $windowed"
xdotool key alt+Return
sleep 1
again=$(xdotool getwindowgeometry "$window" | grep Geometry)
[ "$again" = "$full" ] || fail "Alt+Enter did not return to full-screen: $again"
keys_after=$(grep -c '^key' "$WORK/probe.out")
[ "$keys_after" = $((before + 14)) ] || fail "Alt+Enter reached the game"

xdotool key q
wait_app "$APP_PID" 5 || fail "the probe did not end"
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC"
echo "PASS"
