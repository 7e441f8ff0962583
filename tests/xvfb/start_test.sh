#!/bin/bash
# The start does not flash: under a window manager that frames windows, the
# game's window appears full screen at once (no framed 640x480 window in
# the middle of the screen first), and the first frame it presents is the
# first picture, not the cleared black screen.
# The window manager's windows are watched with xev (every window made,
# moved or sized on the root), the frames in the game's trace.
#   start_test.sh CUERPO
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$(realpath "$1")
command -v xev >/dev/null || skip "xev is not installed"
start_x 1280 1024 wm
cd "$WORK"
xev -root -event substructure >"$WORK/xev.log" 2>&1 &
STARTED_PIDS+=($!)
sleep 0.5
CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "no window"
sleep 1.5

# Sizes given to the root's windows (the frames openbox puts around
# clients), larger than its own little ones.
sizes=$(grep -oE 'width [0-9]+, height [0-9]+' "$WORK/xev.log" | awk '$2 > 100 {print $2 "x" $4}' |
  tr -d , | sort -u | paste -sd' ')
[ -n "$sizes" ] || fail "no window of the game was seen: $(head -5 "$WORK/xev.log")"
# As large as the screen from the first (the host makes it a row short, so
# that the switch to full screen is a change of size SDL sees at once).
for size in $sizes; do
  [ "${size%x*}" = 1280 ] && ((${size#*x} >= 1023)) ||
    fail "the game's window was, on its way to full screen: $sizes"
done

first_frame=$(awk '/ frame [0-9]+ / {print NR; exit}' "$WORK/trace")
first_picture=$(awk '/ picture muneco0.pcx$/ {print NR; exit}' "$WORK/trace")
[ -n "$first_frame" ] && [ -n "$first_picture" ] || fail "trace: $(head "$WORK/trace")"
((first_frame > first_picture)) || fail "a frame was presented before the first picture was drawn"
escape_to_the_end
echo "PASS (full screen at once, the first frame is the first picture)"
