#!/bin/bash
# Every tone that starts from silence starts on its attack at the sound
# server's output, through the speaker's own libpulse stream: after a short
# silence (the stream still playing) and after a rest (the stream corked
# and woken), the first sample heard in the null output's monitor is as
# small as the synthesiser's first (a few thousandths of full scale at
# most), never a step into the middle of the attack, which sounds as a
# tick.
#   tone_onsets_test.sh FIRST_TONES pulseaudio|pipewire
# FIRST_TONES is cuerpo_bench_first_tones: 0.3 s tones after given rests.
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
FIRST_TONES=$1 KIND=$2
need parec pacat od
# A step the issue measured was 0.02 to 0.09; the attack's first samples
# are below 0.0005, and the recording's 16-bit steps are 0.00003.
STEP_MOST=0.003
# Rests below a second leave the stream playing silence; longer ones cork
# it. Twenty tones after rests of both kinds.
RESTS=(0.2 1.5 0.5 2.2 0.8 1.3 0.3 2.6 0.6 1.8 0.4 1.2 0.7 2.0 0.25 1.6 0.9 2.4 0.45)

sound_server "$KIND" run
pacat --raw --rate=44100 --channels=1 --format=s16le -d null /dev/zero 2>/dev/null &
STARTED_PIDS+=($!)
parec --rate=44100 --channels=1 --format=s16le --latency-msec=10 -d null.monitor \
  >"$WORK/sound.raw" 2>"$WORK/parec.log" &
STARTED_PIDS+=($!)
sleep 1
CUERPO_TRACE=$WORK/trace "$FIRST_TONES" "${RESTS[@]}" 2>"$WORK/tones.err" ||
  fail "$KIND: the tones were not played: $(cat "$WORK/tones.err")"
sleep 0.5

# Each onset after 0.1 s of silence: its time and its first sample above
# the recording's noise.
od -An -v -td2 -w2 "$WORK/sound.raw" | awk '
  { v = $1 < 0 ? -$1 : $1 }
  v <= 3 { quiet++; next }
  quiet > 4410 { printf "%.3f %.5f\n", NR / 44100, v / 32768 }
  { quiet = 0 }' >"$WORK/onsets"
count=$(wc -l <"$WORK/onsets")
((count == ${#RESTS[@]} + 1)) ||
  fail "$KIND: $count onsets heard, want $((${#RESTS[@]} + 1)): $(tr '\n' ' ' <"$WORK/onsets")"
steps=$(awk -v most="$STEP_MOST" '$2 > most' "$WORK/onsets")
[ -z "$steps" ] || fail "$KIND: tones starting with a step (seconds, first sample): $(tr '\n' ' ' <<<"$steps")"
echo "$KIND: all $count tones start on their attack (first samples at most" \
  "$(sort -k2 -g "$WORK/onsets" | tail -n1 | cut -d' ' -f2))"
echo PASS
