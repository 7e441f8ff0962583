# Shared by every test that opens a window (tests/xvfb, tests/robust,
# tests/packaging) and by scripts/bench.sh and scripts/screenshots.sh: a
# private X server of a given size, with a window manager when asked for
# (without one, SDL's full-screen stays a 640x480 window in the corner),
# and clean-up of everything started here.
#
# Source it, then: start_x WIDTH HEIGHT [wm]. Sets DISPLAY and WORK (a
# temporary folder removed at exit).

set -u
STARTED_PIDS=()
# In a sanitizer build, leaks are not looked for in the windowed runs: the
# desktop's own libraries (D-Bus, the GL driver SDL loads and unloads) keep
# memory to the end that is not ours to free. The host's own code is
# checked for leaks by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
WORK=$(mktemp -d)

cleanup() {
  local pid alive i
  # Also run under `set -e` (scripts/bench.sh): a process that has already
  # ended, or was waited for already, is no failure here.
  for pid in "${STARTED_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A program that does not end on SIGTERM (one blocked for good) is given
  # two seconds, then killed.
  for i in $(seq 40); do
    alive=
    for pid in "${STARTED_PIDS[@]}"; do
      if kill -0 "$pid" 2>/dev/null; then alive=$pid; fi
    done
    [ -n "$alive" ] || break
    sleep 0.05
  done
  for pid in "${STARTED_PIDS[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in "${STARTED_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIP: $*" >&2
  exit 77
}

# need TOOL...: skips the test unless every tool is installed.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
}

start_x() {
  local width=$1 height=$2 wm=${3:-}
  need Xvfb xdotool
  # The server picks a free display number itself and tells it when ready.
  Xvfb -displayfd 9 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset \
    9>"$WORK/display" 2>"$WORK/xvfb.log" &
  STARTED_PIDS+=($!)
  local i
  for i in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  # No sound card is needed: the speaker is silent without one.
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  # Nor a voice: the game's speech would talk to the desktop's own
  # speech-dispatcher, or start one that outlives the test. Only the speech
  # test starts one, in a session of its own.
  export SPEECHD_ADDRESS=unix_socket:$WORK/no-speech.sock SPEECHD_CMD=$WORK/no-speech-dispatcher
  if [ "$wm" = wm ]; then
    need openbox xprop
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    STARTED_PIDS+=($!)
    for i in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    sleep 0.3
  fi
}

# Starts a program in the background with its output in $WORK/NAME.out,
# NAME.err; sets APP_PID.
start_app() {
  local name=$1
  shift
  "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  APP_PID=$!
  STARTED_PIDS+=($APP_PID)
}

# Waits up to $2 seconds for the program to end; sets APP_RC (empty when it
# did not end).
wait_app() {
  local pid=$1 seconds=$2 i
  APP_RC=
  for i in $(seq $((seconds * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      APP_RC=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Waits (up to $1 seconds, 30 unless told) until the game's window is
# mapped; prints its id, or nothing when it never appeared.
wait_window() {
  timeout "${1:-30}" xdotool search --sync --onlyvisible --name "Las partes del cuerpo" 2>/dev/null |
    head -n1
}

# Waits until a line matching $2 is in file $1 (up to $3 seconds).
wait_line() {
  local file=$1 pattern=$2 seconds=${3:-10} i
  for i in $(seq $((seconds * 20))); do
    grep -q -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# Presses Esc until the game ends (Esc leaves each game; in the third it
# ends the program), then checks the exit code is 1. Keys typed while a game
# draws are drained before it asks, so Esc is pressed again until it counts.
#   escape_to_the_end [WHAT [PRESSES]]   WHAT starts the failure messages
escape_to_the_end() {
  local what=${1:-the run} presses=${2:-60} i
  for i in $(seq "$presses"); do
    kill -0 "$APP_PID" 2>/dev/null || break
    xdotool key Escape
    sleep 0.25
  done
  wait_app "$APP_PID" 10 || fail "$what: the run did not end"
  [ "$APP_RC" = 1 ] || fail "$what: exit code $APP_RC, want 1 (Esc in game 3)"
}

# Number of pixels that differ between two images.
pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

screenshot() {
  import -window root "$1"
}
