#!/bin/bash
# Leaving at once, with exit code 1, from the middle of a tone or a wait:
# SIGTERM, SIGINT, closing the window (the window manager's Alt+F4) and
# Ctrl+Break in the window. And without a sound device a tone lasts as long
# as with one.
#   probe_leave_test.sh HOST_PROBE
source "$(dirname "$0")/xvfb_lib.sh"
PROBE=$1
start_x 1024 768 wm

# Starts the probe, lets it begin a two-second tone ("s") or a five-second
# wait ("w"), then leaves with the given action; checks it ended within
# half a second with exit code 1 and its window gone.
leave_during() {
  local what=$1 key=$2 action=$3
  start_app probe "$PROBE"
  wait_line "$WORK/probe.out" '^ready' 10 || fail "$what: the probe did not start"
  local window
  window=$(wait_window)
  sleep 0.3
  xdotool key "$key"
  wait_line "$WORK/probe.out" "^key" 5 || fail "$what: the key was not read"
  sleep 0.2
  local started=$(date +%s%N)
  case $action in
    TERM | INT) kill -"$action" "$APP_PID" ;;
    *) xdotool key --window "$window" "$action" ;;
  esac
  wait_app "$APP_PID" 3 || fail "$what: still running after 3 s"
  local took=$((($(date +%s%N) - started) / 1000000))
  [ "$APP_RC" = 1 ] || fail "$what: exit code $APP_RC"
  [ "$took" -lt 500 ] || fail "$what: took $took ms to end"
  grep -q '^sounded\|^waited' "$WORK/probe.out" && fail "$what: the tone or wait ran to its end"
  [ -z "$(xdotool search --onlyvisible --name 'Las partes del cuerpo' 2>/dev/null)" ] ||
    fail "$what: the window is still there"
  echo "$what: ended in $took ms"
}

leave_during "SIGTERM during a tone" s TERM
leave_during "SIGINT during a wait" w INT
leave_during "Alt+F4 during a tone" s alt+F4
leave_during "Ctrl+Break during a wait" w ctrl+Pause

# No sound device: silence, and the tone still lasts its two seconds.
SDL_AUDIODRIVER=no_such_driver start_app probe "$PROBE"
wait_line "$WORK/probe.out" '^ready' 10 || fail "no sound: the probe did not start"
wait_window >/dev/null
sleep 0.3
started=$(date +%s%N)
xdotool key s
wait_line "$WORK/probe.out" '^sounded' 5 || fail "no sound: the tone never ended"
took=$((($(date +%s%N) - started) / 1000000))
[ "$took" -ge 1950 ] && [ "$took" -lt 2600 ] || fail "no sound: a two-second tone took $took ms"
xdotool key q
wait_app "$APP_PID" 5 || fail "no sound: the probe did not end"
[ "$APP_RC" = 0 ] || fail "no sound: exit code $APP_RC"
echo "PASS"
