#!/usr/bin/env bash
# The benchmark of what waiting, drawing and answering cost: builds the game
# and the bench programs in build-bench (RelWithDebInfo), then prints one
# line per figure with its goal, and whether this run met it.
#
#   scripts/bench.sh                  every figure (about 18 minutes)
#   BENCH_ONLY=sound scripts/bench.sh     only the figures through sound servers (14)
#   BENCH_ONLY=voice scripts/bench.sh     only the desktop voice's figures (with
#                                         BENCH_VOICE_REST=60: 4 minutes a run)
#   BENCH_SIZE=640x480 scripts/bench.sh   the X server's screen size (1920x1080)
#   BENCH_ALL_WAITS=1 scripts/bench.sh    every wait length 0..500 (21 more minutes)
#   BENCH_IDLE_RUNS=N, BENCH_RESTS="1 10 60"  runs of each idle figure (3), and
#                                         the rests before the first tones (s)
#   BENCH_ONLY=sound BENCH_GAME=DIR scripts/bench.sh   the sound figures of the
#                                         game built in DIR (another checkout's
#                                         build: figures before a change)
#
# The window figures run the real SDL host in a private Xvfb server with a
# window manager and SDL's dummy sound driver (its audio thread runs in real
# time, like a sound card's); the logic figures run on the script host. The
# sound figures run private sound servers with a null output: PulseAudio,
# and PipeWire with pipewire-pulse and wireplumber as Debian 12's GNOME
# runs it, each with its own runtime folder and D-Bus session bus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
bench="$build/bench"
size=${BENCH_SIZE:-1920x1080}
answers=${BENCH_ANSWERS:-200}  # of each kind: clicks and digit keys
switch_answers=${BENCH_SWITCH_ANSWERS:-40}  # by the switch, each waiting for its band
only=${BENCH_ONLY:-}
# The game measured by the sound figures, and its answer path.
game_build=${BENCH_GAME:-$build}
idle_runs=${BENCH_IDLE_RUNS:-3}
read -r -a rests <<<"${BENCH_RESTS:-1 10 60}"

"$top/scripts/setup.sh" test
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

[ "$game_build" = "$build" ] || echo "the sound figures measure the game built in $game_build"
echo "machine: $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs));" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) at the start; X screen $size"

# --- The logic, offline ------------------------------------------------------
if [ -z "$only" ]; then
  "$bench/cuerpo_bench_pictures" "$build/pictures"
  "$bench/cuerpo_bench_scripted_run" "$build/pictures" || true
fi

# --- The real host in a window -----------------------------------------------
source "$top/tests/xvfb/xvfb_lib.sh"
source "$top/tests/robust/sound_servers.sh"
set +u
start_x "${size%x*}" "${size#*x}" wm
set -u
cd "$WORK"
read -r width height <<<"${size/x/ }"
scale=$(awk -v w="$width" -v h="$height" 'BEGIN { s = w / 640; if (h / 480 < s) s = h / 480; print s }')

# answer_by key|click DIGIT ROW: answers a question of the game's answer
# path (cuerpo_bench_answers) by its digit key, or by a click on its band
# in the palette (ROW: the band's middle row in the game's 640x480).
answer_by() {
  if [ "$1" = key ]; then
    xdotool key "$2"
  else
    local x y
    x=$(awk -v s="$scale" -v w="$width" 'BEGIN { printf "%d", (w - 640 * s) / 2 + 60 * s }')
    y=$(awk -v s="$scale" -v h="$height" -v r="$3" 'BEGIN { printf "%d", (h - 480 * s) / 2 + (r + 0.5) * s }')
    xdotool mousemove "$x" "$y" sleep 0.05 click 1
  fi
}

if [ -z "$only" ]; then
  # A line of the idle CPU figure, whose goal is under 2% of one core.
  percent_figure() {  # NAME PERCENT
    local verdict="NOT MET"
    awk -v p="$2" 'BEGIN { exit !(p < 2) }' && verdict=met
    echo "$1: $2% of one core | goal: under 2% | $verdict"
  }

  # Idle CPU: the real game, during the opening pause and then while the
  # first question of the missing-part game waits for an answer.
  start_app game env CUERPO_TRACE="$WORK/idle.trace" "$build/cuerpo"
  [ -n "$(wait_window)" ] || fail "the game's window did not open"
  sleep 0.5
  pause=$("$bench/cuerpo_bench_cpu" 5 "$APP_PID")
  sleep 2  # the opening pictures last 6 s: the first question is shown by now
  waiting=$("$bench/cuerpo_bench_cpu" 20 "$APP_PID")
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$APP_PID/status")
  kill -TERM "$APP_PID"
  wait_app "$APP_PID" 5 || true
  grep -q "picture sin" "$WORK/idle.trace" || fail "the game did not reach its first question"
  percent_figure "idle CPU, the real game during the opening pause (5 s)" "$pause"
  percent_figure "idle CPU, the real game waiting for the first answer (20 s)" "$waiting"
  echo "memory, the real game in its window: peak resident $((hwm / 1024)) MB after 28 s | info"

  # Start-up: ten starts of the real game, exec to the frame of muneco0.pcx.
  : >"$WORK/stamps"
  traces=()
  for i in $(seq 10); do
    start_app start$i "$bench/cuerpo_bench_exec" "$WORK/stamps" /usr/bin/env \
      CUERPO_TRACE="$WORK/start$i.trace" "$build/cuerpo"
    sleep 1.2
    kill -TERM "$APP_PID"
    wait_app "$APP_PID" 5 || true
    traces+=("$WORK/start$i.trace")
  done
  "$bench/cuerpo_bench_trace" startup "$WORK/stamps" "${traces[@]}"

  # Answer latency: the game's answer path, driven by xdotool, alternately by
  # a click on the right band and by its digit key, after a pause of 50 to
  # 150 ms like a (very quick) child.
  # It runs in the picture folder: pictures are looked up in the current
  # directory first.
  coproc ANSWERS {
    cd "$build/pictures" &&
      CUERPO_TRACE="$WORK/answers.trace" exec "$bench/cuerpo_bench_answers" $((2 * answers))
  }
  answers_pid=$ANSWERS_PID
  STARTED_PIDS+=("$answers_pid")
  n=0
  while read -r word digit row <&"${ANSWERS[0]}"; do
    [ "$word" = ready ] || { [ "$word" = done ] && break; continue; }
    sleep "$(printf '0.%03d' $((50 + RANDOM % 100)))"
    if ((n % 2 == 0)); then answer_by key "$digit"; else answer_by click "$digit" "$row"; fi
    n=$((n + 1))
  done
  wait "$answers_pid" 2>/dev/null || true
  "$bench/cuerpo_bench_trace" latency "$WORK/answers.trace"

  # Switch latency: the same answer path played by one switch (Space),
  # scanning one band a second; each answer is pressed 50 to 150 ms after
  # the trace says its band is the one lit.
  coproc SWITCH {
    cd "$build/pictures" &&
      CUERPO_TRACE="$WORK/switch.trace" exec "$bench/cuerpo_bench_answers" "$switch_answers" \
        --pulsador=1 --ritmo=1
  }
  switch_pid=$SWITCH_PID
  STARTED_PIDS+=("$switch_pid")
  digit=
  while read -r word lit_digit row <&"${SWITCH[0]}"; do
    [ "$word" = done ] && break
    [ "$word" = ready ] && digit=$lit_digit
    # After a wrong answer (a press that came late) the band comes round again.
    [ "$word" = ready ] || [ "$word" = wrong ] || continue
    for i in $(seq 400); do
      [ "$(grep -o ' light [0-9a-z]*$' "$WORK/switch.trace" | tail -n1)" = " light $digit" ] && break
      sleep 0.02
    done
    sleep "$(printf '0.%03d' $((50 + RANDOM % 100)))"
    xdotool key space
  done
  wait "$switch_pid" 2>/dev/null || true
  "$bench/cuerpo_bench_trace" latency-switch "$WORK/switch.trace"

  # Tone timing: SpeakerOn to the first samples of its tone leaving the audio
  # callback.
  CUERPO_TRACE="$WORK/tones.trace" "$bench/cuerpo_bench_tones" 200 >/dev/null
  "$bench/cuerpo_bench_trace" tones "$WORK/tones.trace" "SDL's dummy output"
fi

# --- Sound through a sound server ----------------------------------------------
# Each block runs in a subshell of its own with its private server (see
# tests/robust/sound_servers.sh); the game plays through its own libpulse
# stream there, since SDL_AUDIODRIVER is unset.

# listen_to_null NAME: records the null output's monitor in the background,
# its onsets and ends in $WORK/NAME.onsets (cuerpo_bench_onsets); sets
# LISTENER. Asking for a latency of a millisecond, the listener also keeps a
# null output as quick as a sound card is: alone, a null output renders far
# ahead of time and lets a stream that asks it for less wait (a card
# rewinds).
listen_to_null() {
  "$bench/cuerpo_bench_onsets" null.monitor >"$WORK/$1.onsets" 2>"$WORK/$1.onsets.err" &
  LISTENER=$!
  wait_line "$WORK/$1.onsets" '^ready' 5 || fail "the null output's monitor cannot be heard"
}

# Tone timing through PulseAudio: SpeakerOn to the first samples of its
# tone written into the speaker's stream.
if [ "$only" != voice ] && command -v pulseaudio >/dev/null; then
  (
    trap stop_sound_server EXIT
    sound_server pulseaudio tones-pulse
    unset SDL_AUDIODRIVER
    listen_to_null tones-pulse
    CUERPO_TRACE="$WORK/pulse-tones.trace" "$game_build/bench/cuerpo_bench_tones" 200 >/dev/null
    kill "$LISTENER"
    "$bench/cuerpo_bench_trace" tones "$WORK/pulse-tones.trace" "PulseAudio, null output"
  ) || true
fi

servers=()
command -v pulseaudio >/dev/null && servers+=(pulseaudio)
command -v pipewire-pulse >/dev/null && command -v wireplumber >/dev/null && servers+=(pipewire)
server_name() {
  case $1 in
    pulseaudio) echo PulseAudio ;;
    pipewire) echo "PipeWire (pipewire-pulse, wireplumber)" ;;
  esac
}

# Idle through a sound server: the game waiting for an answer, a few
# seconds after the tone of the answer before, with its stream (speaker)
# or with no sound device at all (none: SDL_AUDIODRIVER names no driver).
# idle_once SERVER speaker|none prints the game's and all the server's
# processes' shares of one core over 20 s.
idle_once() {
  (
    trap stop_sound_server EXIT
    sound_server "$1" "idle-$1-$2-$run"
    if [ "$2" = none ]; then export SDL_AUDIODRIVER=none; else unset SDL_AUDIODRIVER; fi
    start_app "idle-$1-$2" "$game_build/cuerpo"
    local game=$APP_PID
    [ -n "$(wait_window)" ] || fail "the game's window did not open"
    sleep 7.5        # the opening's pictures: the first question waits
    xdotool key 1    # an answer, right or wrong: a sound, then a question waits
    sleep 5
    "$bench/cuerpo_bench_cpu" 20 "$game" "${SERVER_PIDS// /,}"
    kill -TERM "$game"
    wait_app "$game" 5 || true
  )
}

# spread FILE: the medians of the game's and the server's shares, and the
# median, least and most of their sums, over the runs in FILE.
spread() {
  sort -n -k1,1 "$1" | awk '{ g[NR] = $1 } END { printf "%s ", g[int((NR + 1) / 2)] }'
  sort -n -k2,2 "$1" | awk '{ s[NR] = $2 } END { printf "%s ", s[int((NR + 1) / 2)] }'
  awk '{ printf "%.2f\n", $1 + $2 }' "$1" | sort -n |
    awk '{ t[NR] = $1 } END { printf "%s %s %s\n", t[int((NR + 1) / 2)], t[1], t[NR] }'
}

if [ "$only" != voice ]; then
for server in "${servers[@]}"; do
  for device in speaker none; do : >"$WORK/idle-$server-$device.shares"; done
done
for run in $(seq "$idle_runs"); do
  for server in "${servers[@]}"; do
    for device in speaker none; do
      idle_once "$server" "$device" >>"$WORK/idle-$server-$device.shares" || true
    done
  done
done
for server in "${servers[@]}"; do
  read -r game own all least most < <(spread "$WORK/idle-$server-speaker.shares")
  read -r game_none own_none all_none least_none most_none < <(spread "$WORK/idle-$server-none.shares")
  verdict="NOT MET"
  runs=$(wc -l <"$WORK/idle-$server-speaker.shares")
  runs_none=$(wc -l <"$WORK/idle-$server-none.shares")
  ((runs == idle_runs && runs_none == idle_runs)) &&
    awk -v a="$most" -v b="$most_none" 'BEGIN { exit !(a < 1 && b < 1) }' && verdict=met
  echo "idle CPU through $(server_name "$server"), the game waiting for an answer after a" \
    "tone (20 s, median [least-most] of $runs runs): the game $game% + the server $own% =" \
    "$all% [$least-$most] of one core; with no sound device $game_none% + $own_none% =" \
    "$all_none% [$least_none-$most_none] | goal: under 1% in every run | $verdict"
done
fi

# The first tone after a rest: from the game's request ("speaker HZ" in its
# trace) to the first loud samples arriving from the null output's monitor
# (listen_to_null: in fragments of a millisecond or, through
# pipewire-pulse, of its 5.3 ms quantum), asked by a digit key and by a
# click in the game's answer path in a window, and by the game alone; beside
# them the same tones through a stream that never rests, the server's own
# floor. The listener does not keep an output from suspending itself.
# first_tones SERVER [NAME]
first_tones() {
  (
    local how
    how=$(server_name "$1")${2:+, $2}
    trap stop_sound_server EXIT
    sound_server "$1" "first-$1"
    unset SDL_AUDIODRIVER
    local onsets="$WORK/first-$1.onsets"
    listen_to_null "first-$1"
    # The answer path in its window: a first answer 2 s after it asks (a
    # null output takes a second or two to play a stream just made, as the
    # game's first tone never comes so soon), then by a key and by a click
    # after each rest.
    local plan=(2:key) rest
    for rest in "${rests[@]}"; do plan+=("$rest:key" "$rest:click"); done
    coproc FIRST {
      cd "$build/pictures" &&
        CUERPO_TRACE="$WORK/first-$1-answers.trace" exec "$game_build/bench/cuerpo_bench_answers" \
          "${#plan[@]}"
    }
    local answering=$FIRST_PID step=0 word digit row
    while read -r word digit row <&"${FIRST[0]}"; do
      [ "$word" = done ] && break
      [ "$word" = ready ] || continue
      ((step < ${#plan[@]})) || continue
      sleep "${plan[step]%:*}"
      answer_by "${plan[step]#*:}" "$digit" "$row"
      step=$((step + 1))
    done
    wait "$answering" 2>/dev/null || true
    # The game alone and the floor play through this checkout's stream.
    if [ "$game_build" = "$build" ]; then
      CUERPO_TRACE="$WORK/first-$1-alone.trace" "$bench/cuerpo_bench_first_tones" "${rests[@]}"
      CUERPO_TRACE="$WORK/first-$1-awake.trace" "$bench/cuerpo_bench_first_tones" --awake 1 2 1 2 1
    fi
    kill "$LISTENER"
    "$bench/cuerpo_bench_trace" first-tones "$WORK/first-$1-answers.trace" "$onsets" "$how"
    if [ "$game_build" = "$build" ]; then
      "$bench/cuerpo_bench_trace" first-tones "$WORK/first-$1-alone.trace" "$onsets" "$how"
      "$bench/cuerpo_bench_trace" first-tones "$WORK/first-$1-awake.trace" "$onsets" "$how" floor
    fi
  ) || true
}

[ "$only" = voice ] || for server in "${servers[@]}"; do first_tones "$server"; done

# The first tone after a rest whose output suspended itself after 5 s
# (module-suspend-on-idle, as a desktop's PulseAudio loads it): waking a
# null output costs little; a sound card adds its own wake-up.
if [ "$only" != voice ] && command -v pulseaudio >/dev/null && [ "$game_build" = "$build" ]; then
  (
    trap stop_sound_server EXIT
    sound_server pulseaudio-suspending first-suspending
    listen_to_null first-suspending
    CUERPO_TRACE="$WORK/first-suspending.trace" "$bench/cuerpo_bench_first_tones" 10 &
    tones=$!
    sleep 10  # 1.5 s to start, a tone of 0.3 s, then 8 s of the rest
    state=$(pactl list short sinks | awk '$2 == "null" {print $NF}')
    wait "$tones"
    kill "$LISTENER"
    "$bench/cuerpo_bench_trace" first-tones "$WORK/first-suspending.trace" "$WORK/first-suspending.onsets" \
      "PulseAudio, the output $state before it"
  ) || true
fi

# The voice on the desktop. A recorded pack's line: from the line asked to
# its clip's first loud samples arriving from the null output's monitor,
# asked alone after rests of 1 to 10 s (the stream corked after 1 s).
# goal < 20 ms.
first_clips() {
  (
    trap stop_sound_server EXIT
    sound_server "$1" "clips-$1"
    listen_to_null "clips-$1"
    CUERPO_TRACE="$WORK/clips-$1.trace" "$bench/cuerpo_bench_first_clips" 1 3 1 3 10 1 3 10
    kill "$LISTENER"
    # The first clip plays through a stream just made, which a null output
    # takes a while to play at all (as the first tones): it is not counted.
    awk 'FNR == NR { if ($2 == "asked" && seen++) asked[++n] = $1; next }
         $1 == "onset" { onset[++m] = $2 }
         END { for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                 if (onset[j] >= asked[i]) { printf "%.1f\n", (onset[j] - asked[i]) / 1e6; break } }' \
      "$WORK/clips-$1.trace" "$WORK/clips-$1.onsets" | sort -n >"$WORK/clips-$1.ms"
    awk -v how="$(server_name "$1")" '{ ms[NR] = $1 } END {
      if (NR == 0) { print "a pack line to its first sample (" how "): nothing heard"; exit }
      printf "a pack line asked to its first sample at the output (%s): median %.1f ms, most %.1f ms" \
        " over %d (goal < 20 ms): %s\n", how, ms[int((NR + 1) / 2)], ms[NR], NR,
        ms[NR] < 20 ? "met" : "NOT met" }' "$WORK/clips-$1.ms"
  ) || true
}
[ "$game_build" = "$build" ] && for server in "${servers[@]}"; do first_clips "$server"; done

# The voice at rest with speech-dispatcher present, as the package
# recommends (the machine's own configuration: espeak-ng and the dummy
# module): the game waiting on a question 32 s after its last line (a
# server the game started is kept, its streams at 200 ms; one it found
# would be let go after 20 s), the game, the sound server and every process
# of the voice, over 20 s. goal < 1 %.
voice_rest() {
  (
    trap 'stop_speech_server; stop_sound_server' EXIT
    sound_server "$1" "voice-rest-$1-$run"
    unset SDL_AUDIODRIVER SPEECHD_ADDRESS SPEECHD_CMD
    # missing_digit reads the game's trace from $WORK/trace.
    CUERPO_TRACE="$WORK/trace" start_app "voice-rest-$1" "$game_build/cuerpo"
    local game=$APP_PID pid voice=
    wait_line "$WORK/trace" " say " 30 || fail "the game never asked its question"
    sleep 2
    xdotool key "$(wrong_digit "$(missing_digit)")"  # a buzz, and the question waits again
    sleep 32
    pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then voice=$pid$(pgrep -P "$pid" | sed 's/^/,/' | tr -d '\n'); fi
    read -r g s v < <("$bench/cuerpo_bench_cpu" 20 "$game" "${SERVER_PIDS// /,}" ${voice:+"$voice"})
    echo "$g $s ${v:-0} ${voice:+running}"
    kill -TERM "$game"
    wait_app "$game" 5 || true
  ) || true
}

# The first word after a rest: the game waits on its first question, then
# after REST seconds (BENCH_VOICE_REST, 60) Esc leaves for the next game,
# whose question is said at once (no tone before it, the hardest case for
# a voice that must wake), and after another rest Esc again. Each is timed
# from the line in the game's trace to its first loud samples at the
# output. The speech server, started by the game as ever (libspeechd's
# SPEECHD_CMD names a two-line wrapper), plays into a null output of its
# own, so that no tone is taken for a word. goal < 100 ms.
first_words() {
  (
    trap 'stop_speech_server; stop_sound_server' EXIT
    sound_server "$1" "first-words-$1-$run"
    unset SDL_AUDIODRIVER SPEECHD_ADDRESS
    pactl load-module module-null-sink sink_name=voice >/dev/null || fail "no second null output"
    printf '#!/bin/sh\nPULSE_SINK=voice exec speech-dispatcher "$@"\n' >"$WORK/speech-to-voice"
    chmod +x "$WORK/speech-to-voice"
    export SPEECHD_CMD=$WORK/speech-to-voice
    "$bench/cuerpo_bench_onsets" voice.monitor 0.05 >"$WORK/words-$1.onsets" 2>/dev/null &
    local listener=$!
    wait_line "$WORK/words-$1.onsets" '^ready' 5 || fail "the voice's output cannot be heard"
    local trace=$WORK/words-$1-$run.trace
    CUERPO_TRACE=$trace start_app "first-words-$1" "$game_build/cuerpo"
    local game=$APP_PID
    wait_line "$trace" " say " 30 || fail "the game never asked its question"
    sleep "$voice_rest_s"
    xdotool key Escape
    sleep "$voice_rest_s"
    xdotool key Escape
    sleep 3
    kill -TERM "$game"
    wait_app "$game" 5 || true
    kill "$listener"
    awk 'FNR == NR { if ($2 == "say" && NF > 2 && n++ > 0) said[n - 1] = $1; next }
         $1 == "onset" { onset[++m] = $2 }
         END { for (i = 1; i < n; i++) for (j = 1; j <= m; j++)
                 if (onset[j] >= said[i]) { printf "%.1f\n", (onset[j] - said[i]) / 1e6; break } }' \
      "$trace" "$WORK/words-$1.onsets"
  ) || true
}
voice_rest_s=${BENCH_VOICE_REST:-60}

# voice_spread FILE: of voice_rest's lines, the runs, the medians of the
# game's, the server's and the voice's shares, the runs whose speech
# server still ran, and the median and most of the sums.
voice_spread() {
  local column
  printf '%s ' "$(wc -l <"$1")"
  for column in 1 2 3; do
    sort -n -k"$column,$column" "$1" | awk -v c="$column" '{ x[NR] = $c }
      END { printf "%s ", NR ? x[int((NR + 1) / 2)] : 0 }'
  done
  printf '%s ' "$(grep -c running "$1")"
  awk '{ printf "%.2f\n", $1 + $2 + $3 }' "$1" | sort -n |
    awk '{ t[NR] = $1 } END { printf "%s %s\n", NR ? t[int((NR + 1) / 2)] : 0, NR ? t[NR] : 0 }'
}

if command -v speech-dispatcher >/dev/null && [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]; then
  source "$top/tests/xvfb/speech_lib.sh"
  trap cleanup EXIT
  for server in "${servers[@]}"; do : >"$WORK/voice-rest-$server" >"$WORK/first-words-$server"; done
  for run in $(seq "$idle_runs"); do
    for server in "${servers[@]}"; do
      voice_rest "$server" >>"$WORK/voice-rest-$server"
      first_words "$server" >>"$WORK/first-words-$server"
    done
  done
  for server in "${servers[@]}"; do
    voice_spread "$WORK/voice-rest-$server" | awk -v how="$(server_name "$server")" '{
      printf "the voice at rest, speech-dispatcher present (%s), median of %d runs: game %.2f %%," \
        " server %.2f %%, voice processes %.2f %% (server still running in %d), together %.2f" \
        " %% [most %.2f] of a core (goal < 1 %% in every run): %s\n", how, $1, $2, $3, $4, $5,
        $6, $7, ($1 > 0 && $7 < 1) ? "met" : "NOT met" }'
    sort -n "$WORK/first-words-$server" | awk -v how="$(server_name "$server")" -v rest="$voice_rest_s" '
      { ms[NR] = $1 } END {
      if (NR == 0) { print "the first word after a rest (" how "): nothing heard"; exit }
      printf "the first word after a rest of %s s, speech-dispatcher and espeak-ng (%s): median" \
        " %.1f ms, least %.1f, most %.1f over %d (goal < 100 ms): %s\n", rest, how,
        ms[int((NR + 1) / 2)], ms[1], ms[NR], NR, ms[NR] < 100 ? "met" : "NOT met" }'
  done
fi

if [ -z "$only" ]; then
  # Wait accuracy on the real host.
  if [ "${BENCH_ALL_WAITS:-0}" = 1 ]; then
    "$bench/cuerpo_bench_waits" --all
  else
    "$bench/cuerpo_bench_waits"
  fi
fi
