#!/bin/bash
# Without a display, or with one that will not take the game's window, the
# game cannot be played: it says why on standard error in one line and ends
# with exit code 1.
#   - no display named, or one with no server behind it: the game writes its
#     missing-mouse message to the terminal (plain text when that is not a
#     terminal), opens no window, waits a second and ends;
#   - a display that refuses the window (SDL asked for a visual the server
#     does not have): it ends at once, within 2 s.
#   no_display_test.sh CUERPO
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1
printf 'Este programa necesita tener el rat\xc3\xb3n instalado para poder funcionar.\nCOMPRUEBALO POR FAVOR.' >"$WORK/message"

# run WHAT ENV...: runs the game with that environment; sets RC, TOOK (ms).
run() {
  local started
  started=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@" \
    timeout 20 "$CUERPO" >"$WORK/out" 2>"$WORK/err"
  RC=$?
  TOOK=$((($(date +%s%N) - started) / 1000000))
}

# One line of ours on standard error, matching $1 (other libraries may add
# their own lines).
says() {
  local ours
  ours=$(grep -c '^cuerpo: ' "$WORK/err")
  [ "$ours" = 1 ] && grep -q "^cuerpo: $1" "$WORK/err" ||
    fail "$2: standard error is: $(cat "$WORK/err")"
}

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
for display in "" ":$n"; do
  what="DISPLAY='$display'"
  if [ -n "$display" ]; then run DISPLAY="$display"; else run; fi
  [ "$RC" = 1 ] || fail "$what: exit code $RC"
  cmp -s "$WORK/out" "$WORK/message" || fail "$what: the message differs: $(od -c "$WORK/out" | head)"
  [ "$TOOK" -ge 950 ] || fail "$what: ended after $TOOK ms, before the one-second pause"
  if [ -n "$display" ]; then
    says "no display: DISPLAY=$display cannot be opened" "$what"
  else
    says "no display: neither DISPLAY nor WAYLAND_DISPLAY is set" "$what"
  fi
  echo "$what: the message, exit code 1 after $TOOK ms, and: $(grep '^cuerpo: ' "$WORK/err")"
done

start_x 640 480 wm
run DISPLAY="$DISPLAY" SDL_VIDEO_X11_WINDOW_VISUALID=0xdead
[ "$RC" = 1 ] || fail "window refused: exit code $RC (124: still running after 20 s)"
((TOOK < 2000)) || fail "window refused: ended after $TOOK ms"
says "the game's window could not be opened" "window refused"
echo "window refused: exit code 1 after $TOOK ms, and: $(grep '^cuerpo: ' "$WORK/err")"
echo PASS
