#!/usr/bin/env bash
# The voices each browser engine here lists, and the one the page would
# take (tests/web/voices.mjs), in a private session: its own runtime folder
# and home, so that the speech-dispatcher the engines start is one of its
# own (ended at the end).
#   tests/web/voices.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb/xvfb_lib.sh"  # WORK, cleaned up at the end
export XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
[ -d "$here/node_modules/puppeteer-core" ] ||
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error) || fail "npm ci failed"
for engine in chromium chromium-speechd firefox webkit; do
  timeout 120 node "$here/voices.mjs" "$engine" 2>"$WORK/$engine.err" ||
    echo "$engine: failed: $(tail -n 2 "$WORK/$engine.err")"
done
pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null) && kill "$pid"
sleep 0.5
