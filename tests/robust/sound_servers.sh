# Private sound servers with a null output named "null" (the default output;
# its monitor "null.monitor" can be recorded), for the tests of the real
# game's sound and for scripts/bench.sh: PulseAudio, or PipeWire as Debian
# 12's GNOME runs it (pipewire, pipewire-pulse and wireplumber), each in a
# runtime folder of its own, PipeWire's with a D-Bus session bus of its own.
# Nothing here touches a server the machine may already run.
#
# Source it after tests/xvfb/xvfb_lib.sh (it needs WORK, STARTED_PIDS, fail
# and skip). The servers also end with the script's own clean-up; one
# started in a subshell ends with stop_sound_server (trap it on EXIT there:
# a subshell does not run the script's clean-up).

# use_runtime_folder NAME: the environment a server and its clients share,
# under $WORK/NAME.
use_runtime_folder() {
  export XDG_RUNTIME_DIR=$WORK/$1 PULSE_RUNTIME_PATH=$WORK/$1/pulse HOME=$WORK/$1-home
  export XDG_CONFIG_HOME=$HOME/.config XDG_STATE_HOME=$HOME/.local/state
  # The pulse folder is made here, before any server or client: both make
  # it when it is missing, and pipewire-pulse gives up when a client made
  # it in the same instant.
  mkdir -p "$PULSE_RUNTIME_PATH" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH"
}

# pactl with a time limit: a server that accepts and never answers must
# not hold up the caller.
pactl() { timeout 5 pactl "$@"; }

# wait_for_server LOG: until the pulse protocol answers (5 s at most).
wait_for_server() {
  local i
  for i in $(seq 100); do
    timeout 1 pactl info >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "the sound server did not start: $(tail -n 5 "$1")"
}

# pulseaudio_server [MODULE...]: PulseAudio in the current runtime folder,
# with the null output and any further modules (module-suspend-on-idle, as
# a desktop's default.pa loads it). Sets PULSE_PID, SERVER_PIDS and
# STREAM_PIDS.
pulseaudio_server() {
  command -v pulseaudio >/dev/null || skip "pulseaudio is not installed"
  local modules=() module
  for module in "$@"; do modules+=(-L "$module"); done
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    -L "module-null-sink sink_name=null" -L "module-native-protocol-unix auth-anonymous=1" \
    "${modules[@]}" --log-target=stderr >>"$XDG_RUNTIME_DIR.pulseaudio.log" 2>&1 &
  PULSE_PID=$!
  STARTED_PIDS+=($PULSE_PID)
  SERVER_PIDS=$PULSE_PID
  STREAM_PIDS=$PULSE_PID
  wait_for_server "$XDG_RUNTIME_DIR.pulseaudio.log"
}

# pipewire_server: PipeWire, WirePlumber and pipewire-pulse in the current
# runtime folder, on a session bus of their own, with a null output made
# through pipewire-pulse as PulseAudio's. Sets SERVER_PIDS, and STREAM_PIDS:
# the processes a client's stream keeps busy (pipewire, pipewire-pulse), not
# the session manager, whose own work at start takes seconds on a loaded
# machine.
pipewire_server() {
  local tool
  for tool in pipewire wireplumber pipewire-pulse dbus-daemon; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  local log=$XDG_RUNTIME_DIR.pipewire
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$log.bus" 4>"$log.bus-pid" || fail "no D-Bus session bus for PipeWire"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$log.bus")
  local bus
  bus=$(head -n1 "$log.bus-pid")
  STARTED_PIDS+=("$bus")
  pipewire >"$log.log" 2>&1 &
  local pipewire=$!
  STARTED_PIDS+=($pipewire)
  wireplumber >"$log.wireplumber.log" 2>&1 &
  local wireplumber=$!
  STARTED_PIDS+=($wireplumber)
  pipewire-pulse >"$log.pulse.log" 2>&1 &
  local pulse=$!
  STARTED_PIDS+=($pulse)
  SERVER_PIDS="$pipewire $wireplumber $pulse $bus"
  STREAM_PIDS="$pipewire $pulse"
  wait_for_server "$log.pulse.log"
  pactl load-module module-null-sink sink_name=null >/dev/null ||
    fail "pipewire-pulse made no null output"
  # WirePlumber makes it the default output once it sees it.
  local i
  for i in $(seq 100); do
    [ "$(pactl get-default-sink 2>/dev/null)" = null ] && return 0
    sleep 0.05
  done
  fail "the null output did not become PipeWire's default"
}

# sound_server KIND NAME: a server of KIND (pulseaudio, pulseaudio-suspending
# with module-suspend-on-idle, or pipewire) in runtime folder NAME.
sound_server() {
  use_runtime_folder "$2"
  case $1 in
    pulseaudio) pulseaudio_server ;;
    pulseaudio-suspending) pulseaudio_server module-suspend-on-idle ;;
    pipewire) pipewire_server ;;
    *) fail "no sound server called $1" ;;
  esac
}

# stop_sound_server: ends the last server started, all its processes (a
# process still there after 2 s is killed).
stop_sound_server() {
  local pid i
  for pid in $SERVER_PIDS; do kill "$pid" 2>/dev/null || true; done
  for pid in $SERVER_PIDS; do
    for i in $(seq 40); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
  SERVER_PIDS=
}
