#!/bin/bash
# A voice recorded with cuerpo-grabar through a private PulseAudio, whose
# default source is the null output's monitor, fed with a "voice" (a tone
# of its own for each line, between silences) as a microphone would hear
# it, then a whole run of the three games with it, the output recorded:
#   - the recorder asks for each of the nine lines in Spanish, says so when
#     a take holds no voice, plays each take back, records again on "r",
#     and writes voz.zip into the user's data folder only once all nine are
#     kept (leaving halfway keeps the pack there was);
#   - each clip is trimmed to its voice and evened in loudness;
#   - in the whole run every line the game says plays its clip as it is
#     asked, each clip heard to its end or stopped by the next tone at once,
#     and the first question's clip is heard in the recording.
#   recorded_voice_test.sh CUERPO GRABAR TEST_PACK
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/../robust/window_lib.sh"
source "$(dirname "$0")/speech_lib.sh"
CUERPO=$1 GRABAR=$2 TEST_PACK=$3
need paplay sox
start_x 640 480 wm
start_sound
pactl set-default-source null.monitor
PACK=$HOME/.local/share/cuerpo/voz.zip

# The "voice" of each line: 0.3 s of silence, 0.8 s of a tone, 0.5 s of
# silence, quieter for the later lines (the recorder evens them).
for i in $(seq 9); do
  sox -n -r 24000 -c 1 -b 16 "$WORK/line$i.wav" synth 0.8 sine $((300 + 40 * i)) \
    gain -$((6 + 2 * i)) pad 0.3 0.5
done

# The recorder on a pipe the test writes its answers to.
start_recorder() {
  rm -f "$WORK/to-grabar"
  mkfifo "$WORK/to-grabar"
  start_app grabar "$GRABAR"
  exec 7>"$WORK/to-grabar"
}
start_app() {
  local name=$1
  shift
  "$@" <"$WORK/to-grabar" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  APP_PID=$!
  STARTED_PIDS+=($APP_PID)
}
said() { grep -c -- "$1" "$WORK/grabar.out"; }
# until PATTERN has been said COUNT times (10 s at most)
wait_said() {
  local i
  for i in $(seq 200); do
    (($(said "$1") >= $2)) && return 0
    sleep 0.05
  done
  fail "the recorder never said '$1' ×$2: $(tail -n 5 "$WORK/grabar.out")"
}
takes=0
# take FILE: one take, the file played while the recorder records.
take() {
  takes=$((takes + 1))
  wait_said "Pulsa Intro y di" "$takes"
  echo >&7
  wait_said "Grabando" "$takes"
  [ -n "$1" ] && paplay "$1" || sleep 1.2
  echo >&7
}
listened=0
# listened_to ANSWER: after the take is played back, answer it.
listened_to() {
  listened=$((listened + 1))
  wait_said "Intro: vale" "$listened"
  echo "$1" >&7
}

# Leaving halfway writes nothing.
start_recorder
take "$WORK/line1.wav"
listened_to ""
wait_said "Frase 2 de 9" 1
echo q >&7
wait_app "$APP_PID" 10 || fail "the recorder did not end on q"
[ "$APP_RC" = 1 ] || fail "leaving the recorder: exit code $APP_RC, want 1"
[ ! -e "$PACK" ] || fail "leaving halfway wrote a pack"
grep -q "No se ha guardado nada" "$WORK/grabar.out" || fail "leaving was not said"
exec 7>&-

# The nine lines, with a silent take, a take recorded again and one
# listened to twice on the way.
start_recorder
takes=0 listened=0
wait_said "Frase 1 de 9: «¿Qué le falta al muñeco?»" 1
take ""
wait_said "No se ha oído nada" 1
take "$WORK/line9.wav"
listened_to r
take "$WORK/line1.wav"
listened_to e
listened_to ""
for i in $(seq 2 9); do
  wait_said "Frase $i de 9" 1
  take "$WORK/line$i.wav"
  listened_to ""
done
wait_app "$APP_PID" 20 || fail "the recorder did not end after the ninth line"
[ "$APP_RC" = 0 ] || fail "the recorder: exit code $APP_RC: $(cat "$WORK/grabar.err")"
grep -q "¡Listo! Tu voz está en $PACK" "$WORK/grabar.out" || fail "no word of the pack written"
exec 7>&-

# Each clip trimmed to its 0.8 s of voice (the silence around it holds no
# quiet end of a sound to keep: host/common/voice_take.h) and evened to
# -18 dB RMS (0.126): the quietest line as loud as the loudest.
"$TEST_PACK" --read "$PACK" >"$WORK/clips" || fail "the pack does not read: $(cat "$WORK/clips")"
awk '$2 < 790 || $2 > 850 {exit 1}' "$WORK/clips" || fail "clips not trimmed: $(tr '\n' ' ' <"$WORK/clips")"
awk '$3 < 0.11 || $3 > 0.14 {exit 1}' "$WORK/clips" || fail "clips not evened: $(tr '\n' ' ' <"$WORK/clips")"
echo "recorded: $(tr '\n' ' ' <"$WORK/clips")"

# --- A whole run with the recorded voice -------------------------------------
start_app() {
  local name=$1
  shift
  "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  APP_PID=$!
  STARTED_PIDS+=($APP_PID)
}
count_of() { grep -c -- "$1" "$WORK/trace"; }
wait_count() {
  local i
  for i in $(seq $(($3 * 20))); do
    (($(count_of "$1") >= $2)) && return 0
    sleep 0.05
  done
  fail "no $2× '$1' within $3 s: $(grep -E 'say|picture|clip' "$WORK/trace" | tail -n 6)"
}
CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO"
wait_line "$WORK/trace" "clip falta$" 20 || fail "the first question's clip never played"
heard_from=$(sound_now)
wait_line "$WORK/trace" "clip falta ended" 5 || fail "the first question's clip did not end"
sounding $((heard_from + $(samples 150))) $((heard_from + $(samples 800))) ||
  fail "the first question's clip was not heard in the recording"
for turn in $(seq 14); do
  wait_count "picture sin" "$turn" 10
  digit=$(missing_digit)
  press_until "$digit" "say ${PART_SAID[digit]}\$" $(($(count_of "say ${PART_SAID[digit]}\$") + 1))
done
wait_count "say $Q2\$" 1 30
for digit in $(seq 6); do
  press_until "$digit" "say ${PART_SAID[digit]}\$" $(($(count_of "say ${PART_SAID[digit]}\$") + 1))
done
found=()
for arrow in $(seq 6); do
  wait_count "say $Q3\$" "$arrow" 30
  for digit in $(seq 6); do
    [[ " ${found[*]} " == *" $digit "* ]] && continue
    right=$(count_of "picture bien.pcx") wrong=$(count_of "picture mal.pcx")
    press_until "$digit" "picture \(bien\|mal\).pcx" $((right + wrong + 1))
    if (($(count_of "picture bien.pcx") > right)); then
      found+=("$digit")
      break
    fi
    sleep 2.6
  done
done
wait_app "$APP_PID" 60 || fail "the run did not end after the third game"
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC, want 0"

# Every line said started its clip within 20 ms, and each clip ended whole
# or was stopped within 15 ms of a tone asked (or the program's end).
awk '
  $2 == "say" && NF >= 3 { asked = $1; lines++ }
  $2 == "clip" && NF == 3 { if (($1 - asked) / 1e6 > 20) late++; started++; playing = 1 }
  $2 == "speaker" && $3 != 0 && playing && !tone { tone = $1 }
  $2 == "clip" && $4 == "ended" { whole++; playing = 0; tone = 0 }
  $2 == "clip" && $4 == "stopped" { if (!tone || ($1 - tone) / 1e6 > 15) bad++; stopped++; playing = 0; tone = 0 }
  END { printf "%d %d %d %d %d %d\n", lines, started, whole, stopped, late + 0, bad + 0 }
' "$WORK/trace" >"$WORK/clip_counts"
read -r lines started whole stopped late bad <"$WORK/clip_counts"
((lines >= 33)) || fail "only $lines lines said in a whole run"
((started == lines)) || fail "$lines lines said, $started clips started: $(awk '
  $2 == "say" && NF >= 3 { if (pending) print pending " / then: " $0; pending = $0; next }
  $2 == "clip" && NF == 3 { pending = "" }
  pending && $2 == "speaker" { print pending " / then: " $0; pending = "" }
' "$WORK/trace" | head -n 5)"
((whole + stopped == started)) || fail "$started clips started, $whole ended and $stopped stopped"
((late == 0)) || fail "$late clips started more than 20 ms after their line"
((bad == 0)) || fail "$bad clips stopped without a tone just before"
echo "a whole run: $lines lines, each its recorded clip: $whole heard whole, $stopped stopped by a tone"
echo PASS
