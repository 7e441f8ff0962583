# What the desktop's speech tests share: the game's questions, a private
# speech-dispatcher configuration and its log, and answering by digit keys
# from what the game's trace ($WORK/trace) shows. Source it after
# xvfb_lib.sh and window_lib.sh.

# start_speech_session SPEECH_BUILT: skips unless the game was built with
# libspeechd and speech-dispatcher with espeak-ng is installed; then a
# private X server and sound session (its own XDG_RUNTIME_DIR and HOME),
# where the speech server is looked for at its usual place and started when
# the game asks for it.
start_speech_session() {
  [[ "$1" =~ ^(1|ON|TRUE)$ ]] || skip "built without libspeechd"
  need speech-dispatcher
  [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] || skip "speech-dispatcher-espeak-ng is missing"
  start_x 640 480 wm
  start_sound
  unset SPEECHD_ADDRESS SPEECHD_CMD
}

Q1='¿Qué le falta al muñeco?' Q2='¡Vamos a armar el muñeco!' Q3='¿Qué es esto?'
# The part each digit names on the palette, as it is said.
PART_SAID=('' '¡Las piernas!' '¡Las manos!' '¡El tronco!' '¡La cabeza!' '¡Los pies!' '¡Los brazos!')

# A private configuration: one output module, the log verbose enough to
# name each message queued.
configure_speech() {
  mkdir -p "$HOME/.config/speech-dispatcher"
  cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "default"
AudioOutputMethod "pulse"
AddModule "$1" "sd_$1" "$1.conf"
DefaultModule $1
CONF
}
speech_log() { echo "$XDG_RUNTIME_DIR/speech-dispatcher/log/speech-dispatcher.log"; }
# The server the game started outlives it: end it (by the process id it
# wrote down), and forget its folder.
stop_speech_server() {
  local pid
  [ -n "${XDG_RUNTIME_DIR:-}" ] || return 0  # skipped before the session was made
  pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  rm -rf "$XDG_RUNTIME_DIR/speech-dispatcher"
}
trap 'stop_speech_server; cleanup' EXIT
# The messages the server queued, one a line.
queued() { sed -n 's/.*Queueing message |\(.*\)| with priority.*/\1/p' "$(speech_log)" 2>/dev/null; }

# The digit of the part the current missing-part picture lacks.
missing_digit() {
  case $(grep -o 'picture sin[a-z]*' "$WORK/trace" | tail -n1) in
    *sincabe) echo 4 ;; *sintron) echo 3 ;; *sinbra*) echo 6 ;; *sinma*) echo 2 ;;
    *sinpier | *sinpide | *sinpiiz) echo 1 ;; *sinpies | *sinpiede | *sinpieiz) echo 5 ;;
    *) echo 0 ;;
  esac
}
wrong_digit() { echo $(($1 % 6 + 1)); }

# Presses a key until the trace holds COUNT lines (1 unless told) matching
# the pattern, waiting two seconds after each press: a key typed while the
# game shows a feedback is drained unread.
press_until() {
  local key=$1 pattern=$2 count=${3:-1} i j
  for i in $(seq 10); do
    xdotool key "$key"
    for j in $(seq 40); do
      (($(grep -c -- "$pattern" "$WORK/trace") >= count)) && return 0
      sleep 0.05
    done
  done
  fail "$key never led to '$pattern': $(grep -E 'say|speech|picture' "$WORK/trace" | tail -n 8)"
}

