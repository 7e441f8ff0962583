#!/bin/bash
# The speaker at rest through a real sound server (PulseAudio, or PipeWire
# with pipewire-pulse and wireplumber), with the real game in a window:
#   - at rest, a few seconds after a tone, the game's stream is corked and
#     the server hardly wakes: fewer wake-ups over 3 s than a stream kept
#     playing costs it in a tenth of that time;
#   - the first tone after the rest is heard in the null output's monitor
#     soon after the game asks for it, and lasts as long as it is asked;
#   - the output lost and found again (the null output unloaded, loaded
#     again): a tone asked as soon as the stream made again rests is heard
#     as soon.
#
#   sound_rest_test.sh CUERPO ONSETS pulseaudio|pipewire
# ONSETS is cuerpo_bench_onsets, which says when a sound begins and ends.
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
[ -n "${ROBUST_TRACE:-}" ] && set -x
CUERPO=$(realpath "$1") ONSETS=$(realpath "$2") KIND=$3
need pactl
# Wake-ups of the server's processes that carry streams over 3 s at rest; a
# playing stream costs about 800 a second on either server.
REST_WAKEUPS=150
# From the game's request to the first loud samples in the monitor: the
# servers' own floor is about 1 ms (PulseAudio) and 10 ms (PipeWire); a
# stream made again or left starving takes tens or hundreds.
HEARD_WITHIN_MS=50
# From the game's silence to the end heard: 20 ms of quiet make an end, the
# filters ring a little, and the servers' own delays add 1 and 10 ms.
END_WITHIN_MS=100

start_x 640 480 wm
sound_server "$KIND" server
cd "$WORK"
# The speaker's own stream: SDL_AUDIODRIVER names no other driver.
unset SDL_AUDIODRIVER
export CUERPO_TRACE=$WORK/trace

# Context switches of every thread of the server's stream processes so far.
server_wakeups() {
  local pid status total=0
  for pid in $STREAM_PIDS; do
    for status in /proc/"$pid"/task/*/status; do
      total=$((total + $(awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}' "$status")))
    done
  done
  echo "$total"
}

# speaker_lines: the trace's speaker changes, "NS HZ" a line.
speaker_lines() { awk '$2 == "speaker" {print $1, $3}' "$CUERPO_TRACE"; }

# answer DIGIT: presses a digit as an answer, once the game asks again
# after the answer before (a right answer's jingle and pause last 5.8 s),
# and waits until the sound it brings (the right jingle or the wrong buzz)
# has ended, and the line said after it (the part, or the question again
# two seconds after a wrong answer), which the game's own voice plays
# through the same stream. Sets ASKED and ENDED: when the game asked for
# its first tone and for silence at its end (ns, the trace's clock).
PRESSED=0
answer() {
  local before
  sleep_until $((PRESSED + 6500))
  before=$(speaker_lines | wc -l)
  PRESSED=$(now_ms)
  xdotool key "$1"
  sleep 1.5
  ASKED=$(speaker_lines | tail -n +$((before + 1)) | awk '$2 != 0 {print $1; exit}')
  ENDED=$(speaker_lines | tail -n 1 | awk '$2 == 0 {print $1}')
  [ -n "$ASKED" ] && [ -n "$ENDED" ] ||
    fail "$KIND: the answer $1 brought no sound ($(tail -n 12 "$CUERPO_TRACE" | tr "\n" " "))"
  sleep_until $((PRESSED + 2600))
  local i
  for i in $(seq 100); do
    if (($(grep -cE ' clip [a-z]+$' "$CUERPO_TRACE") == $(grep -cE ' clip [a-z]+ (ended|stopped)$' "$CUERPO_TRACE"))); then
      # A part's name follows its jingle without a pause: the sound heard
      # ends with the clip.
      local follows
      follows=$(awk -v t="$ENDED" '$2 == "clip" && NF == 3 && $1 >= t {
          if ($1 - t < 50000000) started = 1; exit } END { print started + 0 }' "$CUERPO_TRACE")
      if ((follows)); then
        ENDED=$(awk -v t="$ENDED" '$2 == "clip" && NF == 4 && $1 >= t {print $1; exit}' "$CUERPO_TRACE")
      fi
      return 0
    fi
    sleep 0.05
  done
  fail "$KIND: the line after the answer $1 never ended ($(grep ' clip ' "$CUERPO_TRACE" | tail -n 2 | tr "\n" " "))"
}

# listen: starts the monitor's listener; output in $WORK/onsets.
listen() {
  "$ONSETS" null.monitor >"$WORK/onsets" 2>"$WORK/onsets.err" &
  LISTENER=$!
  STARTED_PIDS+=($LISTENER)
  wait_line "$WORK/onsets" '^ready' 5 || fail "$KIND: the monitor cannot be listened to: $(cat "$WORK/onsets.err")"
  sleep 1
}

# heard WHAT: the first onset after ASKED came within HEARD_WITHIN_MS, and
# the sound ended when the game silenced it at ENDED (within END_WITHIN_MS
# after it; the sound of a stream running late ends late). Sets DELAY and
# LATE (ms).
heard() {
  local what=$1 onset end
  onset=$(awk -v t="$ASKED" '$1 == "onset" && $2 >= t {print $2; exit}' "$WORK/onsets")
  [ -n "$onset" ] || fail "$what: nothing heard ($(tr '\n' ' ' <"$WORK/onsets"), asked at $ASKED)"
  DELAY=$(((onset - ASKED) / 1000000))
  ((DELAY < HEARD_WITHIN_MS)) || fail "$what: heard $DELAY ms after it was asked"
  end=$(awk -v t="$onset" '$1 == "end" && $2 > t {print $2; exit}' "$WORK/onsets")
  [ -n "$end" ] || fail "$what: its sound did not end"
  # The end is told after 20 ms of quiet, and the speaker's filters ring
  # down for a few milliseconds more.
  LATE=$(((end - ENDED) / 1000000))
  ((LATE > -30)) || fail "$what: the sound stopped $((-LATE)) ms before the game silenced it"
  ((LATE < END_WITHIN_MS)) || fail "$what: the sound went on $LATE ms after the game silenced it"
}

start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "$KIND: no window"
sleep 7.5  # the opening's two pictures: game 1 asks its first question

# --- At rest -----------------------------------------------------------------
answer 1
sleep 2  # the speaker rests a second after the sound's end
before=$(server_wakeups)
sleep 3
wakeups=$(($(server_wakeups) - before))
corked=$(pactl list sink-inputs | grep -c 'Corked: yes')
((wakeups < REST_WAKEUPS)) ||
  fail "$KIND at rest: the server woke $wakeups times in 3 s (corked streams: $corked)"
[ "$corked" = 1 ] || fail "$KIND at rest: the game's stream is not corked ($(pactl list sink-inputs | grep Corked))"
echo "$KIND at rest: the game's stream corked, the server woke $wakeups times in 3 s"

# --- The first tone after the rest --------------------------------------------
listen
rested_from=$ENDED
answer 2
heard "$KIND, the first tone after a rest"
echo "$KIND, the first tone after a rest of $(((ASKED - rested_from) / 1000000000)) s:" \
  "heard after $DELAY ms, ending $LATE ms after the game silenced it"

# --- The output lost and found ---------------------------------------------------
# Lost while the speaker rests (a second after the line said after the
# answer), as it is while a child thinks.
sleep 1.5
kill "$LISTENER"
module=$(pactl list short modules | awk '$2 == "module-null-sink" {print $1; exit}')
pactl unload-module "$module"
sleep 1.5
rests=$(grep -c ' sound rest$' "$CUERPO_TRACE")
pactl load-module module-null-sink sink_name=null >/dev/null
for i in $(seq 40); do
  [ "$(pactl get-default-sink 2>/dev/null)" = null ] && break
  sleep 0.05
done
listen
# PulseAudio ends a stream whose output is gone and the game makes it again
# within a second or two; PipeWire keeps it, waiting for an output.
if grep -q ' sound lost$' "$CUERPO_TRACE"; then
  wait_line "$CUERPO_TRACE" ' sound back$' 5 || fail "$KIND: the output came back, the sound did not"
  # The stream made again plays silence and rests a second after the
  # output first asks it for sound; the tone is asked as soon as that rest
  # is seen (within some tens of milliseconds), as a quick answer a little
  # over a second after the output came back would be where the output
  # plays at once. A null output just loaded holds every stream's sound
  # until about 1.9 s after its load, paplay's as well, and asks for
  # nothing until then: a tone asked at a fixed moment after "sound back"
  # measures that hold of the output (a tone asked 1.2 s after "sound
  # back" is heard 270-330 ms late), not the game's stream.
  for i in $(seq 100); do
    (($(grep -c ' sound rest$' "$CUERPO_TRACE") > rests)) && break
    sleep 0.02
  done
  (($(grep -c ' sound rest$' "$CUERPO_TRACE") > rests)) ||
    fail "$KIND: the stream made again never rested ($(tail -n 5 "$CUERPO_TRACE" | tr "\n" " "))"
  rested=$(grep ' sound rest$' "$CUERPO_TRACE" | tail -n 1 | awk '{print $1}')
else
  # The kept stream was resting when its output went, and rests on.
  sleep 1.5
fi
answer 3
heard "$KIND, the first tone after the output came back"
echo "$KIND, the output lost and found: the next tone heard after $DELAY ms, ending $LATE ms" \
  "after the game silenced it${rested:+, asked $(((ASKED - rested) / 1000000)) ms into the first rest of the stream made again}"

kill -TERM "$APP_PID"
wait_app "$APP_PID" 3 || fail "$KIND: still running after SIGTERM"
echo PASS
