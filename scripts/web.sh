#!/usr/bin/env bash
# The game for web browsers: sets up what is missing, builds the static
# folder build-web/site/ with emscripten and serves it on 127.0.0.1.
#
#   scripts/web.sh          build, then serve until Ctrl+C (prints the address)
#   scripts/web.sh --build  only build
#   scripts/web.sh --test   build, then run the web build's tests: the logic's
#                           suites under node and the page in headless Chromium
#   scripts/web.sh --bench [FIGURES]  build, then print the benchmark's figures;
#                           FIGURES, the output of scripts/bench.sh, gives the
#                           desktop's figures for the same work
#
# The folder build-web/site/ is the whole game: copy it to any web server.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mode=serve
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --test) mode=test ;;
  --bench) mode=bench ;;
  *)
    echo "usage: scripts/web.sh [--build | --test | --bench [FIGURES]]" >&2
    exit 2
    ;;
esac

# Debian packages: the compilers (emscripten, and g++ with zlib for the
# pictures), node (which it runs and which serves the folder), GoogleTest's
# sources for the suites, and Chromium for the tests.
need=(cmake:cmake ninja:ninja-build emcc:emscripten node:nodejs c++:g++)
[[ $mode == test || $mode == bench ]] && need+=(npm:npm chromium:chromium)
missing=()
for pair in "${need[@]}"; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
[[ $mode == test && ! -f /usr/src/googletest/CMakeLists.txt ]] && missing+=(googletest)
# The pictures and icons are drawn by a build for this machine, with zlib.
[[ ! -f /usr/include/zlib.h ]] && missing+=(zlib1g-dev)
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emcc's optimiser runs JavaScript tools that look for their modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emscripten_root=$(em-config EMSCRIPTEN_ROOT)
configure=(-G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_TOOLCHAIN_FILE="$emscripten_root/cmake/Modules/Platform/Emscripten.cmake"
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)")
if [[ $mode == test ]]; then
  # Every warning an error, as in scripts/test.sh; the tests compare the site
  # with a desktop build's pictures and decoder when there is one.
  configure+=(-DCUERPO_TESTS=ON -DCUERPO_WERROR=ON)
  [[ -d "$top/build/pictures" ]] && configure+=(-DCUERPO_DESKTOP_BUILD="$top/build")
else
  configure+=(-DCUERPO_TESTS=OFF)
fi
cmake -S "$top" -B "$top/build-web" "${configure[@]}" >/dev/null
cmake --build "$top/build-web" -j "$(nproc)"

case $mode in
  build)
    echo "The site is in $top/build-web/site/"
    ;;
  test)
    # puppeteer-core, at the version the lock file pins.
    (cd "$top/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    ctest --test-dir "$top/build-web" --output-on-failure -j "$(nproc)"
    ;;
  bench)
    (cd "$top/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    # Firefox's figure needs a window: a virtual display where there is none.
    runner=()
    [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null && runner=(xvfb-run -a)
    "${runner[@]}" node "$top/tests/web/bench.mjs" "$top/build-web/site" "${2:-}" "${BENCH_ANSWERS:-40}"
    ;;
  serve)
    echo "Open this address in a browser (Ctrl+C stops):"
    exec node "$top/tests/web/serve.mjs" "$top/build-web/site" "${CUERPO_WEB_PORT:-0}"
    ;;
esac
