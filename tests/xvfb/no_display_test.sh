#!/bin/bash
# Without any display there is no pointer: the game writes its message to
# the terminal (plain text when that is not a terminal), opens no window,
# waits a second and ends with exit code 1.
#   no_display_test.sh CUERPO
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1
started=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  "$CUERPO" >"$WORK/out" 2>"$WORK/err"
rc=$?
took=$((($(date +%s%N) - started) / 1000000))
[ "$rc" = 1 ] || fail "exit code $rc"
printf 'Este programa necesita tener el rat\xc3\xb3n instalado para poder funcionar.\nCOMPRUEBALO POR FAVOR.' >"$WORK/want"
cmp "$WORK/out" "$WORK/want" || fail "the message differs: $(od -c "$WORK/out" | head)"
[ "$took" -ge 950 ] || fail "ended after $took ms, before the one-second pause"
echo "PASS (ended after $took ms)"
