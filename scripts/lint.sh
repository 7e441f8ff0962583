#!/usr/bin/env bash
# The JavaScript lint: ESLint, at the version tests/web/package-lock.json
# pins, over the web page, its service worker, its build scripts and the
# web tests (tests/web/eslint.config.mjs says which rules where).
#
#   scripts/lint.sh [--fix]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
web=$top/tests/web
# node and npm from Debian where there are none (a node of another origin
# brings its own npm).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi
if [[ ! -x $web/node_modules/.bin/eslint ]]; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$top"
exec "$web/node_modules/.bin/eslint" -c tests/web/eslint.config.mjs "$@" host/web tests/web
