#!/bin/bash
# The host's trace (CUERPO_TRACE=FILE): a key pressed in the window, the
# frame that shows the picture, and a two-second tone are each written with
# their steady-clock times in the order they happened, the tone's request
# before the audio buffer that sounds it, and the file is complete when the
# program ends.
#   trace_test.sh HOST_PROBE
source "$(dirname "$0")/xvfb_lib.sh"
PROBE=$1
start_x 640 480 wm
cd "$WORK"

CUERPO_TRACE="$WORK/probe.trace" start_app probe "$PROBE"
wait_line "$WORK/probe.out" '^ready' 10 || fail "the probe did not start"
wait_window >/dev/null
sleep 0.3
xdotool key s
wait_line "$WORK/probe.out" '^sounded' 10 || fail "the tone did not end"
xdotool key q
wait_app "$APP_PID" 5 || fail "the probe did not end"
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC"
trace="$WORK/probe.trace"
[ -s "$trace" ] || fail "no trace written"

# Every line starts with a time in nanoseconds.
bad=$(grep -cvE '^[0-9]+ [a-z-]+( |$)' "$trace" || true)
[ "$bad" = 0 ] || fail "$bad malformed lines: $(grep -vE '^[0-9]+ [a-z-]+( |$)' "$trace" | head -3)"

# The time of the first line matching $1 at or after time $2.
first_at() { awk -v pattern="$1" -v after="${2:-0}" '$1 >= after && $0 ~ pattern { print $1; exit }' "$trace"; }

frame=$(first_at ' frame [0-9]+ screen$')
key=$(first_at ' input key-down 115 ')   # "s"
text=$(first_at ' input text 73$')       # the "s" typed
on=$(first_at ' speaker 196$')
sounding=$(first_at ' sounding 196$' "$on")
off=$(first_at ' speaker 0$' "$on")
for name in frame key text on sounding off; do
  [ -n "${!name}" ] || fail "no '$name' line in the trace: $(head -20 "$trace")"
done
[ "$frame" -lt "$key" ] || fail "the picture's frame comes after the key"
[ "$key" -le "$text" ] && [ "$text" -lt "$on" ] || fail "the key's lines are not before the tone"
delay=$(((sounding - on) / 1000000))
[ "$delay" -lt 50 ] || fail "the tone sounded $delay ms after it was asked for"
length=$(((off - on) / 1000000))
[ "$length" -ge 1990 ] && [ "$length" -le 2100 ] || fail "the tone lasted $length ms, not 2 s"
echo "trace: key, frame and a tone of $length ms sounding after $delay ms"

echo "PASS"
