#!/bin/bash
# Leaving in every state of the game: SIGTERM, SIGINT, SIGHUP (the terminal
# closed) and closing the window end the real game with exit code 1 at
# once, whether it is pausing on a picture or stuck waiting for a sound
# server that accepted its connection and never answers. SIGHUP during the
# missing-mouse message on a terminal restores the terminal's colours, and
# SIGPIPE (standard output a pipe nobody reads) is a failed write, not the
# end: the message is written, the game ends with exit code 1 as usual. A
# run killed outright (SIGKILL) leaves its CUERPO_TRACE up to that moment.
#   leaving_test.sh CUERPO
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
CUERPO=$(realpath "$1")
command -v python3 >/dev/null || skip "python3 is not installed"
start_x 640 480 wm
cd "$WORK"

# A sound server that takes connections and never says a word.
python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8)
kept = []
while True: kept.append(s.accept()[0])' "$WORK/mute.sock" &
STARTED_PIDS+=($!)

# leave STATE ACTION: starts the game, brings it into STATE, acts, and
# checks that it ended with exit code 1 within half a second.
leave() {
  local state=$1 action=$2 what="$2 while $1" acted took
  case $state in
    pausing) start_app cuerpo "$CUERPO" ;;
    stuck-on-sound)
      SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:$WORK/mute.sock start_app cuerpo "$CUERPO" ;;
  esac
  # Stuck on the sound server, the game has not shown its window yet.
  if [ "$state" = pausing ]; then
    WIN=$(wait_window)
    [ -n "$WIN" ] || fail "$what: no window"
  fi
  sleep 1.5
  kill -0 "$APP_PID" 2>/dev/null || fail "$what: ended before it was asked to"
  acted=$(now_ms)
  case $action in
    close) close_window "$WIN" ;;
    *) kill -"$action" "$APP_PID" ;;
  esac
  wait_app "$APP_PID" 3 || fail "$what: still running after 3 s"
  took=$(($(now_ms) - acted))
  [ "$APP_RC" = 1 ] || fail "$what: exit code $APP_RC"
  ((took < 500)) || fail "$what: took $took ms to end"
  echo "$what: ended in $took ms, exit code 1"
}

for action in TERM INT HUP close; do leave pausing $action; done
for action in TERM INT HUP; do leave stuck-on-sound $action; done

# Killed outright, it leaves its trace up to that moment: the opening's
# first picture looked up and presented.
CUERPO_TRACE=$WORK/killed.trace start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "killed: no window"
sleep 1.5
kill -KILL "$APP_PID"
wait_app "$APP_PID" 3
grep -q ' picture muneco0.pcx$' "$WORK/killed.trace" && grep -q ' frame [0-9]* screen$' "$WORK/killed.trace" ||
  fail "killed: the trace holds $(wc -l <"$WORK/killed.trace") lines, not the opening's picture and frame"
echo "SIGKILL: the trace holds the opening's picture and its frame"

# Without a display: the missing-mouse message and its one-second pause.
# text_run HOW prints "<exit code> <output, escaped>" of a run whose output
# goes to a terminal that gets SIGHUP half-way (hup) or to a pipe whose
# reader has gone (pipe).
text_run() {
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy python3 -c '
import os, pty, signal, subprocess, sys, time
cuerpo, how = sys.argv[1], sys.argv[2]
if how == "pipe":
    r, w = os.pipe()
    os.close(r)
    print(subprocess.run([cuerpo], stdout=w, stderr=subprocess.DEVNULL).returncode, "-")
    sys.exit()
pid, fd = pty.fork()
if pid == 0:
    os.execv(cuerpo, [cuerpo])
out = b""
time.sleep(0.5)
os.kill(pid, signal.SIGHUP)
while True:
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        break
    if not chunk:
        break
    out += chunk
_, status = os.waitpid(pid, 0)
code = os.waitstatus_to_exitcode(status)
print(code, repr(out[-8:]))' "$CUERPO" "$1"
}

read -r code tail < <(text_run hup)
[ "$code" = 1 ] || fail "SIGHUP during the missing-mouse message: exit code $code"
[[ $tail == *'\x1b[0m'* ]] || fail "SIGHUP during the missing-mouse message: colours not reset ($tail)"
echo "SIGHUP during the missing-mouse message: exit code 1, colours reset"
read -r code _ < <(text_run pipe)
[ "$code" = 1 ] || fail "standard output a closed pipe: exit code $code"
echo "standard output a closed pipe: exit code 1"
echo PASS
