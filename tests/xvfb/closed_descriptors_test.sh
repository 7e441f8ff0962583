#!/bin/bash
# Started with standard input, output or error closed, the game plays and
# ends as usual: the descriptors it was not given are opened on /dev/null,
# so the display's connection cannot take one of them and a library's
# message to standard error (ALSA's, on a machine with no sound card) cannot
# go into it. Each case starts the real game in a window, leaves it with
# Esc and checks exit code 1.
#   closed_descriptors_test.sh CUERPO
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$(realpath "$1")
start_x 640 480 wm
# No sound server and no sound card: SDL tries them all and ALSA complains
# on standard error.
unset SDL_AUDIODRIVER
export PULSE_SERVER=unix:$WORK/no-such-server
cd "$WORK"

for closed in "2>&-" ">&- 2>&-" "<&- >&- 2>&-"; do
  eval "\"\$CUERPO\" $closed &"
  APP_PID=$!
  STARTED_PIDS+=($APP_PID)
  [ -n "$(wait_window)" ] || fail "$closed: no window"
  escape_to_the_end "$closed"
  echo "$closed: played and ended with exit code $APP_RC"
done
echo PASS
