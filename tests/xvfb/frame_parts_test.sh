#!/bin/bash
# A frame draws again only the part of the picture that changed: on a
# 1920x1080 desktop, after the pointer has moved about the strip, the
# window shows the scaled picture and one arrow where the pointer is, with
# nothing left behind where it was.
#   frame_parts_test.sh HOST_PROBE
source "$(dirname "$0")/xvfb_lib.sh"
PROBE=$1

start_x 1920 1080 wm
start_app probe "$PROBE" --picture "$WORK/expected.ppm"
wait_line "$WORK/probe.out" '^ready' 10 || fail "the probe did not start: $(cat "$WORK/probe.err")"
[ -n "$(wait_window)" ] || fail "no window"
sleep 0.5
for place in "400 200" "420 700" "360 300" "500 900" "450 520"; do
  xdotool mousemove $place
  sleep 0.15
done
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
screenshot "$WORK/shot.png"
convert -size 1920x1080 xc:black \( "$WORK/expected.ppm" -sample 200% \) -geometry +320+60 \
  -composite "$WORK/want.png"
all=$(pixels_differing "$WORK/shot.png" "$WORK/want.png")
# The arrow at twice its size lies within 60x80 pixels from its tip.
arrow="rectangle $((X - 4)),$((Y - 4)) $((X + 60)),$((Y + 80))"
convert "$WORK/shot.png" -fill black -draw "$arrow" "$WORK/shot_masked.png"
convert "$WORK/want.png" -fill black -draw "$arrow" "$WORK/want_masked.png"
left_behind=$(pixels_differing "$WORK/shot_masked.png" "$WORK/want_masked.png")
[ "$all" != 0 ] || fail "no arrow drawn at $X,$Y"
[ "$left_behind" = 0 ] || fail "$left_behind pixels differ away from the arrow at $X,$Y"
echo "PASS (one arrow at $X,$Y, nothing left behind)"
