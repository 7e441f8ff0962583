#!/bin/bash
# Only the child's own answers count, in the real window (game 2):
#   - a click made during a right answer's feedback is no answer once the
#     game asks again (it was taken as a wrong answer: the legs it clicked
#     were already on the doll);
#   - in a window (Alt+Enter), where the system pointer is free to leave
#     the palette strip, a click on the doll at the row of the head's band
#     places nothing and shows no feedback (it was pulled into the strip
#     and placed the head).
# What the game showed is read from its trace (CUERPO_TRACE): the pictures
# it looked up, in order.
#   answers_window_test.sh CUERPO
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
CUERPO=$(realpath "$1")
# Full screen the picture is 1280x960 at (0, 32); a window is 640x480.
start_x 1280 1024 wm
cd "$WORK"
HEAD_ROW=283 LEGS_ROW=50
TRACE=$WORK/cuerpo.trace

# feedbacks: how many feedback pictures the game has shown so far.
feedbacks() { grep -cE ' picture (bien|mal)\.pcx$' "$TRACE" || true; }

CUERPO_TRACE=$TRACE start_app cuerpo "$CUERPO"
WIN=$(wait_window)
[ -n "$WIN" ] || fail "no window"
sleep 7
xdotool key Escape  # game 1 left at its first question
sleep 1
[ "$(feedbacks)" = 0 ] || fail "a feedback before any answer"

xdotool key 1  # the legs: right
sleep 1.2      # in its two seconds, after the jingle
xdotool mousemove 120 $((32 + LEGS_ROW * 2)) click 1
sleep 4
[ "$(feedbacks)" = 1 ] ||
  fail "a click during a feedback: $(feedbacks) feedbacks, the click answered once the game asked"
echo "a click during a feedback: no answer once the game asked again"

xdotool key alt+Return
sleep 1
xdotool mousemove --window "$WIN" 300 $HEAD_ROW click 1
sleep 2
[ "$(feedbacks)" = 1 ] || fail "a click on the doll answered: $(tail -n 3 "$TRACE")"
xdotool mousemove --window "$WIN" 60 $HEAD_ROW click 1
sleep 1
[ "$(feedbacks)" = 2 ] || fail "a click on the head's band in the window did not place it"
echo "a click on the doll in a window: no answer, no feedback; on the palette: placed"

escape_to_the_end "the run"
echo PASS
