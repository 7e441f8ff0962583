#!/bin/bash
# A waiting game costs next to nothing: the process uses under 3% of one
# core during the busy waits of the opening pauses, and while the probe
# polls the pointer and the keyboard back to back as the answer loops do.
# Measured from the process's own user + system time in /proc.
#   cpu_test.sh CUERPO HOST_PROBE
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1 PROBE=$2
LIMIT_PERCENT=3

cpu_ticks() {
  # Fields 14 and 15 of /proc/PID/stat: user and system time in ticks. The
  # name in field 2 has no spaces here.
  awk '{print $14 + $15}' "/proc/$1/stat"
}

# Prints the process's CPU use over $2 seconds, in tenths of a percent.
measure() {
  local pid=$1 seconds=$2 hz
  hz=$(getconf CLK_TCK)
  local t0 c0 t1 c1
  t0=$(date +%s%N) c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(date +%s%N) c1=$(cpu_ticks "$pid")
  echo $(((c1 - c0) * 1000000000000 / hz / (t1 - t0)))
}

start_x 640 480 wm
cd "$WORK"
start_app cuerpo "$CUERPO"
[ -n "$(wait_window)" ] || fail "no window"
sleep 0.5
opening=$(measure "$APP_PID" 4)
kill -TERM "$APP_PID"
wait_app "$APP_PID" 5
echo "opening pauses: $((opening / 10)).$((opening % 10))% of one core"

start_app probe "$PROBE"
wait_line "$WORK/probe.out" '^ready' 10 || fail "the probe did not start"
sleep 0.5
polling=$(measure "$APP_PID" 4)
kill -TERM "$APP_PID"
wait_app "$APP_PID" 5
echo "polling the pointer and keys: $((polling / 10)).$((polling % 10))% of one core"

[ "$opening" -lt $((LIMIT_PERCENT * 10)) ] || fail "the opening pauses cost ${opening}/1000 of a core"
[ "$polling" -lt $((LIMIT_PERCENT * 10)) ] || fail "polling costs ${polling}/1000 of a core"
echo "PASS"
