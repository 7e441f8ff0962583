#!/bin/bash
# The real game in a window, started in a folder of a teacher's pictures:
# the first opening picture saved by ImageMagick (one plane of 8 bits and
# a palette) under the capital name DOS gave it, MUNECO0.PCX, is shown as
# the stock picture, pixel for pixel; the second, a text file, is refused
# with one line on standard error and the first stays on screen, as with
# any picture that cannot be shown; then the run ends as usual.
#   teacher_pictures_test.sh CUERPO SCREEN_PICTURE PICTURES
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1 SCREEN_PICTURE=$2 PICTURES=$3
[ -f "$PICTURES/muneco0.pcx" ] || skip "the pictures are not built ($PICTURES)"
[ -x /usr/bin/convert ] || skip "ImageMagick is missing"
"$SCREEN_PICTURE" "$PICTURES/muneco0.pcx" "$WORK/muneco0.ppm" || fail "muneco0.pcx cannot be drawn"

play=$WORK/play
mkdir -p "$play"
/usr/bin/convert "$PICTURES/muneco0.pcx" "$play/MUNECO0.PCX"
layout=$(od -An -tu1 -j65 -N1 "$play/MUNECO0.PCX" | tr -d ' ')
[ "$layout" = 1 ] || fail "ImageMagick wrote $layout planes, not one"
echo "not a picture" >"$play/muneco1.pcx"

start_x 640 480 wm
cd "$play"
start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "no window"
sleep 1.5  # inside the first picture's three seconds
screenshot "$WORK/first.png"
differ=$(pixels_differing "$WORK/first.png" "$WORK/muneco0.ppm")
[ "$differ" = 0 ] || fail "$differ pixels differ from the stock muneco0.pcx"
sleep 3  # inside the second picture's three seconds
screenshot "$WORK/second.png"
differ=$(pixels_differing "$WORK/second.png" "$WORK/muneco0.ppm")
[ "$differ" = 0 ] || fail "the refused muneco1.pcx changed $differ pixels"
sleep 3
escape_to_the_end
lines=$(grep -c 'pcx' "$WORK/cuerpo.err")
grep -qx 'cuerpo: muneco1.pcx: not a PCX picture' "$WORK/cuerpo.err" ||
  fail "no line for muneco1.pcx: $(cat "$WORK/cuerpo.err")"
[ "$lines" = 1 ] || fail "$lines lines about pictures: $(cat "$WORK/cuerpo.err")"
echo "PASS (exit code $APP_RC)"
