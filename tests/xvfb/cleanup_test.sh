#!/bin/bash
# The shared window-test library cleans up after itself, also under
# `set -e` (scripts/bench.sh and scripts/screenshots.sh use it so): a
# process that ended early and one that ignores SIGTERM are no reason to
# stop half-way. Every process it started is gone, its folder is removed
# and the script's own exit status is kept.
LIB="$(cd "$(dirname "$0")" && pwd)/xvfb_lib.sh"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
failed=0

# run_case NAME STATUS BODY: runs BODY in a `set -euo pipefail` script that
# sourced the library and started an X server with a window manager; BODY
# ends the script with STATUS (the status it must end with).
run_case() {
  local name=$1 want=$2 body=$3 rc pids pid left=
  bash -c '
    set -euo pipefail
    source "$1"
    start_x 64 48 wm
    echo "$WORK" >"$2/work"
    eval "$3"
    echo "${STARTED_PIDS[*]}" >"$2/pids"
    exit "$4"
  ' cleanup-case "$LIB" "$OUT" "$body" "$want" >"$OUT/log" 2>&1
  rc=$?
  if [ "$rc" = 77 ]; then
    echo "SKIP: $(cat "$OUT/log")"
    exit 77
  fi
  pids=$(cat "$OUT/pids" 2>/dev/null)
  for pid in $pids; do kill -0 "$pid" 2>/dev/null && left+=" $pid"; done
  if [ "$rc" != "$want" ] || [ ! -s "$OUT/work" ] || [ -e "$(cat "$OUT/work")" ] || [ -n "$left" ]; then
    echo "FAIL: $name: status $rc (want $want), folder $(cat "$OUT/work" 2>/dev/null)" \
      "$([ -e "$(cat "$OUT/work" 2>/dev/null)" ] && echo left || echo removed)," \
      "still running:${left:- none}; $(cat "$OUT/log")"
    failed=1
    for pid in $left; do kill -KILL "$pid" 2>/dev/null; done
  else
    echo "$name: status $rc, folder removed, nothing left running"
  fi
  rm -f "$OUT/work" "$OUT/pids"
}

run_case "a process that ended early" 0 \
  'sleep 30 & STARTED_PIDS+=($!); kill $!; wait $! || true'
run_case "a process that ignores SIGTERM" 0 \
  "sh -c 'trap \"\" TERM; exec sleep 30' & STARTED_PIDS+=(\$!); sleep 0.3"
run_case "a failing script keeps its status" 3 \
  'sleep 30 & STARTED_PIDS+=($!); kill $!; wait $! || true'
exit $failed
