# Shared by the robustness tests of the real binary: the window tests'
# private X server (tests/xvfb/xvfb_lib.sh), plus a private PulseAudio
# server with a null output whose sound is recorded, so that a test can
# tell whether the speaker sounded at a moment, lose the sound device in
# the middle of a run, and find out what is on the screen.
#
# Source it after xvfb_lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/sound_servers.sh"

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
ms_to_s() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
# Sleeps until a moment given by now_ms.
sleep_until() {
  local wait=$(($1 - $(now_ms)))
  ((wait > 0)) && sleep "$(ms_to_s "$wait")"
  return 0
}
# start_sound: a PulseAudio server of our own, whose null output is kept
# running (by a stream of silence) and recorded into $WORK/sound.raw as
# signed 16-bit mono samples at 44100 Hz. Moments in the recording are
# sample counts: sound_now gives the current one.
start_sound() {
  command -v parec >/dev/null || skip "pulseaudio-utils (parec) is not installed"
  command -v sox >/dev/null || skip "sox is not installed"
  use_runtime_folder run
  start_pulse
  parec --rate=44100 --channels=1 --format=s16le --latency-msec=10 -d null.monitor \
    >"$WORK/sound.raw" 2>"$WORK/parec.log" &
  STARTED_PIDS+=($!)
  local i
  for i in $(seq 100); do
    [ "$(sound_now)" -gt 4410 ] && break
    sleep 0.05
  done
  [ "$(sound_now)" -gt 4410 ] || fail "nothing is recorded from the sound server"
  export SDL_AUDIODRIVER=pulseaudio
}

start_pulse() {
  pulseaudio_server
  # Without a stream the null output idles and its recording stops.
  pacat --raw --rate=44100 --channels=1 --format=s16le -d null /dev/zero 2>/dev/null &
  STARTED_PIDS+=($!)
}

# The sound server dies (a crash, a restart): the game's device is gone.
kill_pulse() {
  kill -KILL "$PULSE_PID" 2>/dev/null
  wait "$PULSE_PID" 2>/dev/null
}

# close_window WIN: Alt+F4 to the game's window. A game that ends at once
# is gone before xdotool lets go of the keys; xdotool then stops with an
# error and leaves Alt and F4 held down in the X server, where the next game
# would find them: they are let go here.
close_window() {
  xdotool key --window "$1" alt+F4 2>/dev/null
  xdotool keyup alt F4 2>/dev/null || true
}

sound_now() { echo $(($(stat -c %s "$WORK/sound.raw" 2>/dev/null || echo 0) / 2)); }
# Samples in a number of milliseconds.
samples() { echo $(($1 * 441 / 10)); }

# loudness FROM TO: the RMS amplitude (0..1) of the recording between two
# moments (sample counts).
loudness() {
  sox -t raw -r 44100 -e signed -b 16 -c 1 "$WORK/sound.raw" -n \
    trim "$1s" "$(($2 - $1))s" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}

# sounding FROM TO: loud in every quarter of a second of the stretch (a
# tone, not a click).
sounding() {
  local t=$1 step level
  step=$(samples 250)
  while ((t + step <= $2)); do
    level=$(loudness "$t" $((t + step)))
    awk -v l="${level:-0}" 'BEGIN { exit !(l > 0.01) }' || return 1
    t=$((t + step))
  done
}

# silent FROM TO
silent() {
  local level
  level=$(loudness "$1" "$2")
  awk -v l="${level:-1}" 'BEGIN { exit !(l < 0.001) }'
}

# The game's window at 1:1 on a 640x480 server: crop a region of the root
# window and count the pixels that are not of colour $5 (hex, e.g. 5555FF).
pixels_other_than() {
  local x=$1 y=$2 w=$3 h=$4 colour=$5
  import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- 2>/dev/null |
    tail -n +2 | grep -vic "#$colour" || true
}

# wait_region_becomes X Y W H COLOUR SECONDS: polls the screen until the
# region is all of one colour; prints the moment (ms) it was seen so.
wait_region_becomes() {
  local deadline=$(($(now_ms) + $6 * 1000)) other
  while (($(now_ms) < deadline)); do
    other=$(pixels_other_than "$1" "$2" "$3" "$4" "$5")
    if [ "$other" = 0 ]; then
      now_ms
      return 0
    fi
    sleep 0.02
  done
  return 1
}

# wait_region_differs X Y W H COLOUR SECONDS: polls the screen until the
# region holds another colour than COLOUR; prints the moment (ms).
wait_region_differs() {
  local deadline=$(($(now_ms) + $6 * 1000)) other
  while (($(now_ms) < deadline)); do
    other=$(pixels_other_than "$1" "$2" "$3" "$4" "$5")
    if [ -n "$other" ] && [ "$other" != 0 ]; then
      now_ms
      return 0
    fi
    sleep 0.02
  done
  return 1
}
