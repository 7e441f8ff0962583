#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: once in a plain
# build and once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)

run_build() {
  local dir=$1
  shift
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== Layout (clang-format)"
"$top/scripts/format.sh" --check
echo "== Plain build"
run_build "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Sanitizer build (address, undefined)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCUERPO_SANITIZE=ON

# ---- The web build (scripts/web.sh): its own block --------------------------
# The same game built with emscripten into build-web/site/; the logic's
# suites as WebAssembly under node and the page in headless Chromium. Uses
# the plain build above for the desktop's pictures and decoder.
echo "== Web build (emscripten, node, headless Chromium)"
"$top/scripts/web.sh" --test
# ---- end of the web build's block --------------------------------------------
