#!/bin/bash
# A real run answered with the mouse: after the opening, a click between two
# palette bands is a wrong answer in the first game, and "mal.pcx" shows on
# the screen at its place (column 136, row 360) during its pause. Then Esc in
# each game ends the run with exit code 1.
#   feedback_test.sh CUERPO PICTURES
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1 PICTURES=$2
[ -f "$PICTURES/mal.pcx" ] || skip "the pictures are not built ($PICTURES)"
convert "$PICTURES/mal.pcx" "$WORK/mal.png" || fail "mal.pcx cannot be read"
size=$(identify -format '%wx%h' "$WORK/mal.png")

start_x 640 480 wm
start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "no window"
sleep 7.5  # the two opening pictures take six seconds

# Row 99 lies between the legs and hands bands: wrong in the first game.
xdotool mousemove 60 99
sleep 0.2
xdotool click 1
sleep 0.6  # inside the two-second pause of the wrong answer
screenshot "$WORK/shot.png"
convert "$WORK/shot.png" -crop "${size}+136+360" +repage "$WORK/feedback.png"
differ=$(pixels_differing "$WORK/feedback.png" "$WORK/mal.png")
[ "$differ" = 0 ] || fail "$differ pixels of the feedback area differ from mal.pcx"

sleep 2.5
escape_to_the_end
echo "PASS (mal.pcx on screen, exit code $APP_RC)"
