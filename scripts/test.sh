#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: once in a plain
# build and once with AddressSanitizer and UndefinedBehaviorSanitizer. Also
# compiles the Release build a packager makes, with g++ and with clang++.
# Here every warning is an error (CUERPO_WERROR); a user's build keeps
# warnings as warnings.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" test
jobs=$(nproc)

configure_and_build() {
  local dir=$1
  shift
  cmake -S "$top" -B "$dir" -G Ninja -DCUERPO_TESTS=ON -DCUERPO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_build() {
  configure_and_build "$@"
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$jobs"
}

echo "== Layout (clang-format)"
"$top/scripts/format.sh" --check
echo "== JavaScript lint (ESLint)"
"$top/scripts/lint.sh"
# Optimising harder, g++ and clang++ find warnings that the plain build's
# -O2 does not (half a minute each). The clang build is made without
# libspeechd, as a packager without it would make it.
echo "== Release builds (g++, clang++ without speech), compiled only"
configure_and_build "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++
configure_and_build "$top/build-release-clang" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ -DCUERPO_SPEECH=OFF
echo "== Plain build"
run_build "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Sanitizer build (address, undefined)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCUERPO_SANITIZE=ON

# ---- The web build (scripts/web.sh): its own block --------------------------
# The same game built with emscripten into build-web/site/; the logic's
# suites as WebAssembly under node and the page in Chromium, Firefox ESR and
# WebKitGTK. Uses the plain build above for the desktop's pictures and decoder.
echo "== Web build (emscripten, node, Chromium, Firefox ESR, WebKitGTK)"
"$top/scripts/web.sh" --test
# ---- end of the web build's block --------------------------------------------
