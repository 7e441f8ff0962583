#!/bin/bash
# Faults of the machine under the real game, in a window on a private X
# server with a private sound server whose output is recorded:
#   - no sound device: the game runs silent, and a right answer's feedback
#     lasts as long as with sound;
#   - the sound device lost in the middle of a jingle (the sound server
#     killed): the feedback still lasts as long, the game plays on silent,
#     and once the server is back (3 s later) its jingles are heard again;
#   - the window closed, SIGTERM and SIGINT (Ctrl+C) during a pause, a
#     feedback and an end-of-game tune: the recording proves the moment
#     (silence in the pause, sound in the jingle, a second and more of tune),
#     then the game ends within half a second with exit code 1, its window
#     gone, its sound stream closed and nothing more heard;
#   - no display at start (a display name with no server behind it): the
#     missing-mouse message and exit code 1;
#   - the X server killed in the middle: the game ends at once.
#
#   machine_faults_test.sh CUERPO [short|long]
# short (CI) leaves during a tune only by closing the window; long tries
# every way of leaving at every moment.
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
[ -n "${ROBUST_TRACE:-}" ] && set -x
CUERPO=$(realpath "$1") FORM=${2:-short}

start_x 640 480 wm
X_PID=${STARTED_PIDS[0]}
start_sound
cd "$WORK"

# The area of the feedback pictures, light blue (5555FF) when none is shown.
FEEDBACK=(144 365 137 111)
LIGHT_BLUE=5555FF

# Starts the game, with its trace in $CUERPO_TRACE (one file a game); sets
# WIN and STARTED (ms) once its window is up.
GAMES=0
start_game() {
  GAMES=$((GAMES + 1))
  export CUERPO_TRACE=$WORK/trace.$GAMES
  start_app cuerpo "$CUERPO"
  WIN=$(wait_window)
  [ -n "$WIN" ] || fail "$1: no window"
  STARTED=$(now_ms)
}

# Game 1 left with Esc at its first question: game 2 waits for a part.
to_game_2() {
  sleep_until $((STARTED + 7000))
  xdotool key Escape
  sleep 0.8
}

# feedback_length DIGIT: how long (ms) the feedback of the last press of
# DIGIT lasted, by the game's trace: from the key's event to the frame
# that took the feedback away (the next new screen after the one that
# showed it). The screenshots say that the feedback was seen and went; how
# long it lasted they can tell only to within a screenshot, which on a
# loaded machine takes some hundreds of milliseconds (lengths of 3003 to
# 3660 ms were seen for the same feedback).
feedback_length() {
  awk -v key=$((48 + $1)) '
    $2 == "input" && $3 == "key-down" && $4 == key { pressed = $1; shown = 0; gone = 0; next }
    pressed && !shown && $2 == "frame" && $4 == "screen" { shown = $1; next }
    pressed && shown && !gone && $2 == "frame" && $4 == "screen" { gone = $1 }
    END { if (gone) printf "%d\n", (gone - pressed) / 1000000 }' "$CUERPO_TRACE"
}

# place DIGIT: names a part in game 2, waits until its feedback
# ("bien.pcx", the jingle and two seconds) has been seen on the screen and
# gone, and prints how long it lasted.
place() {
  xdotool key "$1"
  wait_region_differs "${FEEDBACK[@]}" $LIGHT_BLUE 2 >/dev/null || return 1
  wait_region_becomes "${FEEDBACK[@]}" $LIGHT_BLUE 6 >/dev/null || return 1
  feedback_length "$1"
}

# Keeps pressing Esc (keys typed during feedback are drained) until the
# game ends; checks it ended with exit code 1 (Esc in game 3).
leave_by_esc() {
  escape_to_the_end "$1" 80
  no_sanitizer_report "$1"
}

no_sanitizer_report() {
  if grep -qi 'sanitizer\|runtime error' "$WORK/cuerpo.err"; then
    fail "$1: $(head -n 20 "$WORK/cuerpo.err")"
  fi
}

# Feedback lengths must match the game's clock: 84 hundredths of jingle and
# 200 of pause (2832 ms seen), a tick of the PC's timer (55 ms) either way
# and some for a frame presented late on a loaded machine.
check_feedback_length() {
  local what=$1 ms=$2
  [ -n "$ms" ] || fail "$what: the feedback was not seen"
  ((ms >= 2750 && ms <= 3100)) || fail "$what: a right answer's feedback lasted $ms ms"
}

# --- No sound device -------------------------------------------------------
start_game "with sound"
to_game_2
with_sound=$(place 1)
check_feedback_length "with sound" "$with_sound"
leave_by_esc "with sound"

# A sound server that is not there: the device cannot be opened.
PULSE_SERVER=unix:$WORK/no-such-server start_game "no sound device"
to_game_2
heard_from=$(sound_now)
silent_length=$(place 1)
check_feedback_length "no sound device" "$silent_length"
silent "$heard_from" "$(sound_now)" || fail "no sound device: something was heard"
leave_by_esc "no sound device"
# The same feedback, with sound and without, within a tick or two of the
# PC's timer.
difference=$((silent_length - with_sound))
((difference < 150 && difference > -150)) ||
  fail "no sound device: the feedback lasted $silent_length ms, with sound $with_sound ms"
echo "no sound device: silent, feedback $silent_length ms (with sound $with_sound ms), exit code 1"

# --- Sound device lost in the middle ----------------------------------------
start_game "device lost"
to_game_2
xdotool key 1
sleep 0.3
heard_at=$(sound_now)
sounding $((heard_at - $(samples 250))) "$heard_at" || fail "device lost: no jingle before the loss"
kill_pulse
wait_region_becomes "${FEEDBACK[@]}" $LIGHT_BLUE 6 >/dev/null || fail "device lost: feedback stuck"
interrupted=$(feedback_length 1)
check_feedback_length "device lost, the interrupted feedback" "$interrupted"
after_loss=$(place 2)
check_feedback_length "device lost, the next feedback" "$after_loss"
# A new sound server comes up (as after a restart): the game plays on, and
# a jingle that starts 3 s after the server is back is heard.
start_sound
sleep 3
xdotool key 3
sleep 0.4
heard_at=$(sound_now)
sounding $((heard_at - $(samples 250))) "$heard_at" ||
  fail "device lost: the jingle 3 s after the sound server came back was not heard"
wait_region_becomes "${FEEDBACK[@]}" $LIGHT_BLUE 6 >/dev/null || fail "device lost: feedback stuck"
after_restart=$(feedback_length 3)
check_feedback_length "device lost, after the server came back" "$after_restart"
leave_by_esc "device lost"
echo "sound device lost during a jingle: the feedback ended after $interrupted ms," \
  "the next ones $after_loss and $after_restart ms, the jingle 3 s after the server's" \
  "restart heard, exit code 1"

# --- Leaving during a pause, a feedback, a tune -------------------------------
# leave_during MOMENT ACTION
leave_during() {
  local moment=$1 action=$2 what="$2 during $1" now
  start_game "$what"
  case $moment in
    pause)  # the three seconds of the first opening picture
      sleep_until $((STARTED + 1500))
      now=$(sound_now)
      silent $((now - $(samples 500))) "$now" || fail "$what: sound in the pause"
      ;;
    feedback)  # the jingle of a right answer
      to_game_2
      xdotool key 1
      sleep 0.4
      now=$(sound_now)
      sounding $((now - $(samples 250))) "$now" || fail "$what: no jingle"
      ;;
    tune)  # the tune after game 2
      to_game_2
      local digit length
      for digit in 1 2 3 4 5; do
        length=$(place "$digit")
        check_feedback_length "$what, part $digit" "$length"
        sleep 0.3
      done
      # The sixth part's feedback ends in the finished doll (its "bien.pcx"
      # stays) and the tune follows at once: 2.84 s after the key, with the
      # jingle long over, a second and more of sound is the tune.
      xdotool key 6
      sleep 4.4
      now=$(sound_now)
      sounding $((now - $(samples 1250))) "$now" || fail "$what: no tune"
      ;;
  esac
  local acted
  acted=$(now_ms)
  case $action in
    close) close_window "$WIN" ;;
    SIGTERM) kill -TERM "$APP_PID" ;;
    SIGINT) kill -INT "$APP_PID" ;;
  esac
  wait_app "$APP_PID" 3 || fail "$what: still running after 3 s"
  local took=$(($(now_ms) - acted))
  [ "$APP_RC" = 1 ] || fail "$what: exit code $APP_RC"
  ((took < 500)) || fail "$what: took $took ms to end"
  [ -z "$(xdotool search --onlyvisible --name 'Las partes del cuerpo' 2>/dev/null)" ] ||
    fail "$what: the window is still there"
  # Only the recorder's stream of silence is left playing.
  local streams
  streams=$(pactl list short sink-inputs | wc -l)
  [ "$streams" = 1 ] || fail "$what: $streams sound streams after the end"
  local ended
  ended=$(sound_now)
  sleep 0.4
  silent "$ended" "$(sound_now)" || fail "$what: sound after the end"
  no_sanitizer_report "$what"
  echo "$what: ended in $took ms, exit code 1, silent"
}

for moment in pause feedback tune; do
  for action in close SIGTERM SIGINT; do
    if [ "$FORM" = short ] && [ "$moment" = tune ] && [ "$action" != close ]; then continue; fi
    leave_during "$moment" "$action"
  done
done

# --- No display at start -------------------------------------------------------
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
started=$(now_ms)
DISPLAY=:$n timeout 20 "$CUERPO" >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err"
rc=$?
took=$(($(now_ms) - started))
[ "$rc" = 1 ] || fail "no display: exit code $rc"
printf 'Este programa necesita tener el rat\xc3\xb3n instalado para poder funcionar.\nCOMPRUEBALO POR FAVOR.' \
  >"$WORK/message"
cmp -s "$WORK/nodisplay.out" "$WORK/message" || fail "no display: the message was $(cat "$WORK/nodisplay.out")"
((took >= 950)) || fail "no display: ended after $took ms, before its one-second pause"
echo "no display (DISPLAY=:$n, no server): the missing-mouse message, exit code 1 after $took ms"

# --- The X server gone in the middle ------------------------------------------------
start_game "X server gone"
sleep_until $((STARTED + 2000))
acted=$(now_ms)
kill "$X_PID"
wait_app "$APP_PID" 5 || fail "X server gone: still running after 5 s"
took=$(($(now_ms) - acted))
((APP_RC > 0 && APP_RC < 128)) || fail "X server gone: exit code $APP_RC (a signal?)"
echo "X server gone during a pause: ended in $took ms, exit code $APP_RC" \
  "($(head -c 120 "$WORK/cuerpo.err" | tr '\n' ' '))"

echo "PASS"
