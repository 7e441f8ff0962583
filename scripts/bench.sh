#!/usr/bin/env bash
# The benchmark of what waiting, drawing and answering cost: builds the game
# and the bench programs in build-bench (RelWithDebInfo), then prints one
# line per figure with its goal, and whether this run met it.
#
#   scripts/bench.sh                  every figure (about four minutes)
#   BENCH_SIZE=640x480 scripts/bench.sh   the X server's screen size (1920x1080)
#   BENCH_ALL_WAITS=1 scripts/bench.sh    every wait length 0..500 (21 more minutes)
#
# The window figures run the real SDL host in a private Xvfb server with a
# window manager and SDL's dummy sound driver (its audio thread runs in real
# time, like a sound card's); the logic figures run on the script host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
bench="$build/bench"
size=${BENCH_SIZE:-1920x1080}
answers=${BENCH_ANSWERS:-200}  # of each kind: clicks and digit keys

"$top/scripts/setup.sh" test
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

echo "machine: $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs));" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) at the start; X screen $size"

# --- The logic, offline ------------------------------------------------------
"$bench/cuerpo_bench_pictures" "$build/pictures"
"$bench/cuerpo_bench_scripted_run" "$build/pictures" || true

# --- The real host in a window -----------------------------------------------
source "$top/tests/xvfb/xvfb_lib.sh"
set +u
start_x "${size%x*}" "${size#*x}" wm
set -u
cd "$WORK"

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
pause=$("$bench/cuerpo_bench_cpu" "$APP_PID" 5)
sleep 2  # the opening pictures last 6 s: the first question is shown by now
waiting=$("$bench/cuerpo_bench_cpu" "$APP_PID" 20)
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
read -r width height <<<"${size/x/ }"
scale=$(awk -v w="$width" -v h="$height" 'BEGIN { s = w / 640; if (h / 480 < s) s = h / 480; print s }')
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
  if ((n % 2 == 0)); then
    xdotool key "$digit"
  else
    x=$(awk -v s="$scale" -v w="$width" 'BEGIN { printf "%d", (w - 640 * s) / 2 + 60 * s }')
    y=$(awk -v s="$scale" -v h="$height" -v r="$row" 'BEGIN { printf "%d", (h - 480 * s) / 2 + (r + 0.5) * s }')
    xdotool mousemove "$x" "$y" sleep 0.05 click 1
  fi
  n=$((n + 1))
done
wait "$answers_pid" 2>/dev/null || true
"$bench/cuerpo_bench_trace" latency "$WORK/answers.trace"

# Tone timing: SpeakerOn to the first samples of its tone leaving the audio
# callback.
CUERPO_TRACE="$WORK/tones.trace" "$bench/cuerpo_bench_tones" 200 >/dev/null
"$bench/cuerpo_bench_trace" tones "$WORK/tones.trace" "SDL's dummy output"

# Starts a private PulseAudio server with a null output for the rest of the
# calling subshell: its runtime folder is $WORK/NAME, its log $WORK/NAME.log,
# and $pulse its process id once it answers.
start_pulse() {
  export XDG_RUNTIME_DIR=$WORK/$1 PULSE_RUNTIME_PATH=$WORK/$1/pulse HOME=$WORK/home
  mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    -L "module-null-sink sink_name=null" -L "module-native-protocol-unix auth-anonymous=1" \
    >"$WORK/$1.log" 2>&1 &
  pulse=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.05
  done
}

# The same through a sound server of our own, as on a desktop: PulseAudio
# with a null output, kept running by a stream of silence.
if command -v pulseaudio >/dev/null && command -v pacat >/dev/null; then
  (
    start_pulse pulse
    pacat --raw --rate=44100 --channels=1 --format=s16le -d null /dev/zero 2>/dev/null &
    keep_alive=$!
    sleep 0.3
    SDL_AUDIODRIVER=pulseaudio CUERPO_TRACE="$WORK/pulse-tones.trace" \
      "$bench/cuerpo_bench_tones" 200 >/dev/null
    kill "$keep_alive" "$pulse" 2>/dev/null
    wait "$keep_alive" "$pulse" 2>/dev/null
    "$bench/cuerpo_bench_trace" tones "$WORK/pulse-tones.trace" "PulseAudio, null output"
  ) || true
fi

# --- Idle through a real sound server ------------------------------------------
# The game waiting for its first answer with PulseAudio (null output) as its
# sound: the game's CPU plus the server's, which the game's stream keeps
# busy; the goal is under 1% of one core in all. Beside it, the same wait
# with SDL's dummy output above (the game alone).
if command -v pulseaudio >/dev/null; then
  (
    start_pulse idle-pulse
    SDL_AUDIODRIVER=pulseaudio start_app idle-pulse "$build/cuerpo"
    game=$APP_PID
    [ -n "$(wait_window)" ] || fail "the game's window did not open"
    sleep 8  # past the opening: the first question waits
    "$bench/cuerpo_bench_cpu" "$pulse" 20 >"$WORK/idle-server" &
    measuring=$!
    own=$("$bench/cuerpo_bench_cpu" "$game" 20)
    wait "$measuring"
    server=$(cat "$WORK/idle-server")
    kill -TERM "$game" "$pulse" 2>/dev/null
    wait "$pulse" 2>/dev/null
    all=$(awk -v a="$own" -v b="$server" 'BEGIN { printf "%.2f", a + b }')
    verdict="NOT MET"
    awk -v p="$all" 'BEGIN { exit !(p < 1) }' && verdict=met
    echo "idle CPU through PulseAudio, the game waiting for its first answer (20 s)," \
      "the game ($own%) plus the server ($server%): $all% of one core | goal: under 1% | $verdict"
  ) || true
fi

# Wait accuracy on the real host.
if [ "${BENCH_ALL_WAITS:-0}" = 1 ]; then
  "$bench/cuerpo_bench_waits" --all
else
  "$bench/cuerpo_bench_waits"
fi
