#!/bin/bash
# A voice pack on the desktop, in the real window under a private
# PulseAudio whose output is recorded: the user's own pack is played before
# one in the folder named by --carpeta-voz, a broken one is said on standard error
# and passed over, each clip sounds through the game's own stream when its
# line is asked and lasts as long as it is, and a tone stops it at once.
#   voice_pack_test.sh CUERPO TEST_PACK
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/../robust/window_lib.sh"
source "$(dirname "$0")/speech_lib.sh"
CUERPO=$1 TEST_PACK=$2
start_x 640 480 wm
start_sound

# The trace's time of the first line matching PATTERN, in milliseconds.
trace_ms() { grep -m1 -- "$1" "$WORK/trace" | awk '{print int($1 / 1000000)}'; }

mkdir -p "$WORK/data/cuerpo" "$WORK/voz"
"$TEST_PACK" "$WORK/data/cuerpo/voz.zip" 1500 || fail "the test pack was not written"
"$TEST_PACK" "$WORK/voz/voz.zip" 6000 || fail "the test pack was not written"

# The user's pack is played before the one named by --carpeta-voz, each clip whole.
XDG_DATA_HOME=$WORK/data CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO" --carpeta-voz="$WORK/voz"
wait_line "$WORK/trace" "clip falta$" 20 || fail "the first question's clip never played"
heard_from=$(sound_now)
grep -q "voice pack $WORK/data/cuerpo/voz.zip$" "$WORK/trace" ||
  fail "the user's pack was not the one played: $(grep 'voice pack' "$WORK/trace")"
wait_line "$WORK/trace" "clip falta ended" 5 || fail "the clip never ended"
heard_to=$(sound_now)
asked=$(trace_ms "say $Q1") started=$(trace_ms "clip falta$") ended=$(trace_ms "clip falta ended")
((started - asked < 20)) || fail "the clip started $((started - asked)) ms after its line was asked"
((ended - started >= 1480 && ended - started <= 1560)) ||
  fail "the 1.5 s clip lasted $((ended - started)) ms"
sounding $((heard_from + $(samples 100))) $((heard_from + $(samples 1300))) ||
  fail "the clip was not heard in the recording"
# The part said after a right answer is the pack's too.
digit=$(missing_digit)
xdotool key "$digit"
wait_line "$WORK/trace" "say ${PART_SAID[digit]}" 10 || fail "no part said after a right answer"
wait_line "$WORK/trace" "clip [a-z]* ended" 10 || fail "the part's clip did not play whole"
close_window "$(wait_window 5)"
wait_app "$APP_PID" 10 || fail "the game did not end"

# A broken user pack is said and passed over; the --carpeta-voz one plays, and a
# tone (the right answer's jingle) stops its clip at once.
head -c 5000 /dev/urandom >"$WORK/data/cuerpo/voz.zip"
rm -f "$WORK/trace"
XDG_DATA_HOME=$WORK/data CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO" --carpeta-voz="$WORK/voz"
wait_line "$WORK/trace" "clip falta$" 20 || fail "the --carpeta-voz pack's clip never played"
grep -q "voice pack $WORK/voz/voz.zip$" "$WORK/trace" || fail "the --carpeta-voz pack was not played"
grep -q "the voice pack $WORK/data/cuerpo/voz.zip is not used: it is not a ZIP archive" \
  "$WORK/cuerpo.err" || fail "the broken pack was not said: $(cat "$WORK/cuerpo.err")"
sleep 1
xdotool key "$(missing_digit)"
wait_line "$WORK/trace" "clip falta stopped" 5 || fail "the tone did not stop the clip"
stopped=$(trace_ms "clip falta stopped")
tone=$(grep -A1000 -m1 "clip falta$" "$WORK/trace" | grep -m1 "^[0-9]* speaker [1-9]" |
  awk '{print int($1 / 1000000)}')
[ -n "$tone" ] && ((stopped - tone < 15)) ||
  fail "the clip stopped $((stopped - ${tone:-0})) ms after the tone was asked"
grep -q "clip falta ended" "$WORK/trace" && fail "the clip played on to its end"
close_window "$(wait_window 5)"
wait_app "$APP_PID" 10 || fail "the game did not end"

# A game in Catalan never plays a Spanish pack: it is said and passed over,
# and the game's own voice says the question in Catalan.
rm -f "$WORK/trace" "$WORK/data/cuerpo/voz.zip"
XDG_DATA_HOME=$WORK/data CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO" --carpeta-voz="$WORK/voz" \
  --lengua=ca
wait_line "$WORK/trace" "say $Q1" 20 || fail "Catalan: the first question was never asked"
sleep 0.5
grep -q "voice pack " "$WORK/trace" && fail "Catalan: a pack was played: $(grep -m1 'voice pack' "$WORK/trace")"
grep -q "own voice .*/voz-propia-ca.zip$" "$WORK/trace" ||
  fail "Catalan: not the Catalan own voice: $(grep 'own voice' "$WORK/trace")"
grep -q "the voice pack $WORK/voz/voz.zip is not used: it speaks es, the game ca" "$WORK/cuerpo.err" ||
  fail "Catalan: the Spanish pack was not said: $(cat "$WORK/cuerpo.err")"
close_window "$(wait_window 5)"
wait_app "$APP_PID" 10 || fail "the game did not end"
echo PASS
