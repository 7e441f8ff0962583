#!/bin/bash
# The real game in a window: the first opening picture on screen during its
# pause, pixel for pixel at 640x480 and doubled with black bars at
# 1920x1080; then the run ends: Esc in each of the three games ends it with
# exit code 1 (Esc in the third game ends the program).
#   opening_test.sh CUERPO SCREEN_PICTURE PICTURES WIDTH HEIGHT
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1 SCREEN_PICTURE=$2 PICTURES=$3 WIDTH=$4 HEIGHT=$5
[ -f "$PICTURES/muneco0.pcx" ] || skip "the pictures are not built ($PICTURES)"
"$SCREEN_PICTURE" "$PICTURES/muneco0.pcx" "$WORK/muneco0.ppm" || fail "muneco0.pcx cannot be drawn"

start_x "$WIDTH" "$HEIGHT" wm
# Started from another directory: the pictures are found in the build tree.
cd "$WORK"
start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "no window"
sleep 1.5  # well inside the three-second pause of the first picture
screenshot "$WORK/shot.png"

k=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
x=$(((WIDTH - 640 * k) / 2)) y=$(((HEIGHT - 480 * k) / 2))
convert -size "${WIDTH}x${HEIGHT}" xc:black \( "$WORK/muneco0.ppm" -sample "$((100 * k))%" \) \
  -geometry "+$x+$y" -composite "$WORK/want.png"
differ=$(pixels_differing "$WORK/shot.png" "$WORK/want.png")
[ "$differ" = 0 ] || fail "$differ pixels differ from muneco0.pcx at ${WIDTH}x${HEIGHT} (scale $k)"

# After the opening: Esc until the run ends.
sleep 5
escape_to_the_end
echo "PASS (exit code $APP_RC)"
