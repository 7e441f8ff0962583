#!/bin/bash
# A whole real run under Valgrind: the game in a window with sound, played
# from the first opening picture to the end of the third game by a child
# who presses the digits 1 to 6 in turn, a little more often than a wrong
# answer's feedback lasts, so that every question is answered in the end
# (and many wrongly on the way). The run must end with exit code 0, with no
# memory error and no definitely lost block allocated by the game's own
# code; leaks inside the system's libraries (Mesa, D-Bus, ...) are counted
# and shown apart.
#   valgrind_run_test.sh CUERPO [MINUTES]
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
[ -n "${ROBUST_TRACE:-}" ] && set -x
CUERPO=$(realpath "$1") MINUTES=${2:-15}
HERE=$(cd "$(dirname "$0")" && pwd)
TOP=$(cd "$HERE/../.." && pwd)
command -v valgrind >/dev/null || skip "valgrind is not installed"

start_x 640 480 wm
start_sound
cd "$WORK"
start_app cuerpo valgrind --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=none \
  --suppressions="$HERE/valgrind.supp" --fullpath-after= --num-callers=40 \
  --log-file="$WORK/valgrind.%p.log" "$CUERPO"
[ -n "$(wait_window)" ] || fail "no window"
started=$(now_ms)
deadline=$((started + MINUTES * 60000))
sleep 7
presses=0
while kill -0 "$APP_PID" 2>/dev/null && (($(now_ms) < deadline)); do
  xdotool key $((presses % 6 + 1))
  presses=$((presses + 1))
  sleep 3.2
done
wait_app "$APP_PID" 60 || fail "the run did not end within $MINUTES minutes ($presses keys)"
took=$((($(now_ms) - started) / 1000))
# Valgrind runs in the game's own process; other logs are those of
# processes forked on the way (before they exec another program).
log=$WORK/valgrind.$APP_PID.log
[ -f "$log" ] || fail "no Valgrind log for process $APP_PID: $(ls "$WORK")"
cp "$log" "${CUERPO_VALGRIND_LOG:-$WORK/kept.log}"

[ "$APP_RC" = 0 ] || fail "exit code $APP_RC after $took s; $(tail -n 5 "$log")"

# Memory errors (leaks are not counted here).
errors=$(grep -o 'ERROR SUMMARY: [0-9]*' "$log" | grep -o '[0-9]*$')
suppressed=$(grep -o 'suppressed: [0-9]* from' "$log" | tail -n1 | grep -o '[0-9]*')
# Each definite leak record, split into those whose allocation the game's
# code made (the first frame past the allocator is one of our sources) and
# those made inside a library.
awk -v top="$TOP/" '
  / are definitely lost in loss record / { in_record = 1; first = ""; bytes = $2; next }
  in_record && /^==[0-9]+==    (at|by) / {
    if (first == "" && $0 !~ /vgpreload|operator new|malloc|calloc|realloc|strdup/) first = $0
    next
  }
  in_record { in_record = 0; if (index(first, top)) { ours++; print "OURS" first > "/dev/stderr" } else theirs++ }
  END { printf "%d %d\n", ours, theirs }
' "$log" >"$WORK/leaks" 2>"$WORK/our-leaks"
read -r ours theirs <"$WORK/leaks"
summary=$(grep -E 'definitely lost:' "$log" | sed 's/^==[0-9]*== *//')
echo "valgrind: whole run of $took s ($presses keys), exit code 0; $errors memory errors" \
  "($suppressed suppressed, the dynamic loader's); definite leaks: $ours of ours," \
  "$theirs inside libraries ($summary)"
[ "$errors" = 0 ] || fail "$errors memory errors; see $(grep -m1 -A12 -E 'Invalid|uninitialised|Mismatched' "$log")"
[ "$ours" = 0 ] || fail "definite leaks of our own: $(cat "$WORK/our-leaks")"
echo "PASS"
