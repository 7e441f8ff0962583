#!/bin/bash
# The desktop's speech through the real speech-dispatcher, in a private
# session (its own XDG_RUNTIME_DIR and HOME, its own PulseAudio server with
# a null output that is recorded):
#   1. with espeak-ng (a server the game starts, its streams at a latency
#      of 200 ms), the game's lines reach the server in order, are
#      heard on the sound output while the speaker is silent, a wrong
#      answer is followed by the question again (and no word for it), "v"
#      switches speech off and on again,
#      and leaving stops what is being said;
#   2. without the service the game plays on, silent, after one line on
#      standard error;
#   3. with a server that has no Spanish voice, the same.
#   speech_test.sh CUERPO SPEECH_BUILT
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/../robust/window_lib.sh"
source "$(dirname "$0")/speech_lib.sh"
CUERPO=$1
start_speech_session "$2"

# A wrong answer (the buzz, then the question again), then the right one:
# the whole doll, and five seconds later the second picture.
play_a_little() {
  wait_line "$WORK/trace" "picture sin" 20 || fail "$1: the first game never started"
  local digit
  digit=$(missing_digit)
  [ "$digit" != 0 ] || fail "$1: no picture of the first game in the trace"
  press_until "$(wrong_digit "$digit")" "picture mal.pcx"
  sleep 2.6
  press_until "$digit" "picture muneco0.pcx" 2  # the opening's, then the answer's
  for _ in $(seq 80); do
    (($(grep -c 'picture sin' "$WORK/trace") == 2)) && return 0
    sleep 0.1
  done
  fail "$1: the second picture did not follow the right answer"
}

# 1. The real thing.
configure_speech espeak-ng
CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO"
wait_line "$WORK/trace" "say $Q1" 20 || fail "the game never asked its first question"
# Connecting lists the server's voices first, about 2 s with espeak-ng's
# thousands (more on a loaded machine): the line goes out once that is done.
wait_line "$(speech_log)" "Queueing message |$Q1|" 20 ||
  fail "the server never got the question: $(tail -n 3 "$(speech_log)")"
heard_from=$(sound_now)
# The game started the server itself: its streams ask for a long latency
# (cheap at rest), and it can be told to end (no signal blocked, none
# ignored but what it ignores itself).
server=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")
tr '\0' '\n' <"/proc/$server/environ" | grep -qx PULSE_LATENCY_MSEC=200 ||
  fail "the server's streams do not ask for 200 ms"
[ "$(awk '$1 == "SigBlk:" {print $2}' "/proc/$server/status")" = 0000000000000000 ] ||
  fail "the server was started with signals blocked: $(grep SigBlk "/proc/$server/status")"
sleep 1.5
level=$(loudness "$heard_from" "$(sound_now)")
awk -v l="${level:-0}" 'BEGIN { exit !(l > 0.01) }' ||
  fail "the question was not heard (RMS $level): $(tail -n 3 "$(speech_log)")"
play_a_little "with speech"
again=$(queued | sed -n 2p)
[ "$again" = "$Q1" ] || fail "after the wrong answer the server got '$again', not the question"
part=$(queued | sed -n 3p)
case $part in
  '¡La cabeza!' | '¡El tronco!' | '¡Los brazos!' | '¡Las manos!' | '¡Las piernas!' | '¡Los pies!') ;;
  *) fail "after the right answer the server got '$part'" ;;
esac
press_until Escape "say $Q2"  # to the second game
sleep 1
xdotool key v  # speech off: the head is placed in silence
wait_line "$WORK/trace" "speech off" 2 || fail "v did not switch speech off"
press_until 4 "say ¡La cabeza!"
sleep 2.5
xdotool key V  # on again
wait_line "$WORK/trace" "speech on" 2 || fail "V did not switch speech on"
press_until Escape "say $Q3"  # to the third game
sleep 0.3
xdotool key Escape  # ends the program, the question perhaps still being said
wait_app "$APP_PID" 10 || fail "the run did not end"
[ "$APP_RC" = 1 ] || fail "exit code $APP_RC, want 1"
sleep 0.5
got=$(queued | tr '\n' '/')
want="$Q1/$Q1/$part/$Q2/$Q3/"
[ "$got" = "$want" ] || fail "the server got '$got', want '$want'"
# The last thing the game told the server: stop.
last=$(grep -E 'DATA:\|(CANCEL|SPEAK|QUIT)' "$(speech_log)" | grep -v QUIT | tail -n1)
[[ "$last" == *"CANCEL SELF"* ]] || fail "leaving did not stop the speech: $last"
[ ! -s "$WORK/cuerpo.err" ] || fail "the game wrote to standard error: $(cat "$WORK/cuerpo.err")"
echo "with espeak-ng: the server got $got and the question was heard (RMS $level)"

# 2. No speech service at all: the server cannot be started.
stop_speech_server
rm -f "$WORK/trace"
SPEECHD_CMD=$WORK/no-speech-dispatcher CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO"
play_a_little "without the service"
escape_to_the_end "without the service"
[ "$(wc -l <"$WORK/cuerpo.err")" = 1 ] || fail "not one line on standard error: $(cat "$WORK/cuerpo.err")"
grep -q "playing without speech" "$WORK/cuerpo.err" || fail "stderr: $(cat "$WORK/cuerpo.err")"
echo "without the service: $(cat "$WORK/cuerpo.err")"

# 3. A server without a Spanish voice (its dummy module has none).
rm -f "$WORK/trace"
configure_speech dummy
CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO"
play_a_little "without a Spanish voice"
escape_to_the_end "without a Spanish voice"
[ "$(wc -l <"$WORK/cuerpo.err")" = 1 ] || fail "not one line on standard error: $(cat "$WORK/cuerpo.err")"
grep -q "no Spanish voice" "$WORK/cuerpo.err" || fail "stderr: $(cat "$WORK/cuerpo.err")"
[ -z "$(queued)" ] || fail "a server without a Spanish voice got '$(queued)'"
echo "without a Spanish voice: $(cat "$WORK/cuerpo.err")"
echo PASS
