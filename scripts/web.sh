#!/usr/bin/env bash
# The game for web browsers: sets up what is missing, builds the static
# folder build-web/site/ with emscripten and serves it on 127.0.0.1.
#
#   scripts/web.sh          build, then serve until Ctrl+C (prints the address)
#   scripts/web.sh --build  only build
#   scripts/web.sh --test   build, then run the web build's tests: the logic's
#                           suites under node and the page in Chromium, Firefox
#                           ESR and WebKitGTK, side by side
#   scripts/web.sh --test [--engine chromium|firefox|webkit] [--only NAME]
#                           only the page's cases, in one engine (all three
#                           one after the other unless told), those whose
#                           name holds NAME
#   scripts/web.sh --bench [FIGURES]  build, then print the benchmark's figures;
#                           FIGURES, the output of scripts/bench.sh, gives the
#                           desktop's figures for the same work
#
# The folder build-web/site/ is the whole game: copy it to any web server.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mode=serve
usage() {
  echo "usage: scripts/web.sh [--build | --test [--engine ENGINE] [--only NAME] | --bench [FIGURES]]" >&2
  exit 2
}
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --test) mode=test ;;
  --bench) mode=bench ;;
  *) usage ;;
esac
# --test's choice of engine and of cases.
engines=()
only=
if [[ $mode == test ]]; then
  shift
  while (($# > 0)); do
    case "$1" in
      --engine) engines=("${2:?}") ;;
      --only) only=${2:?} ;;
      *) usage ;;
    esac
    shift 2
  done
  [[ ${#engines[@]} -eq 0 && -n $only ]] && engines=(chromium firefox webkit)
fi

# Debian packages: the compilers (emscripten, and g++ with zlib for the
# pictures), esbuild (which bundles the page's modules into the one-file
# game), espeak-ng, sox, lame and zip (the game's own voice, Festival for
# its Catalan), node (which it runs and which serves the folder),
# GoogleTest's sources for the suites, and the browser engines for the tests (Chromium for the benchmark):
# Firefox ESR and WebKitGTK's driver open windows on a private X server.
need=(cmake:cmake ninja:ninja-build emcc:emscripten esbuild:esbuild node:nodejs c++:g++)
need+=(espeak-ng:espeak-ng sox:sox lame:lame zip:zip text2wave:festival)
[[ $mode == test || $mode == bench ]] && need+=(npm:npm chromium:chromium)
[[ $mode == test ]] && need+=(firefox-esr:firefox-esr WebKitWebDriver:webkit2gtk-driver Xvfb:xvfb)
missing=()
for pair in "${need[@]}"; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
[[ $mode == test && ! -f /usr/src/googletest/CMakeLists.txt ]] && missing+=(googletest)
# The pictures and icons are drawn by a build for this machine, with zlib.
[[ ! -f /usr/include/zlib.h ]] && missing+=(zlib1g-dev)
# Festival's Catalan voice, for the game's own voice in Catalan.
[[ ! -d /usr/share/festival/voices/catalan/upc_ca_ona_hts ]] && missing+=(festival-ca festvox-ca-ona-hts)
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
    if ((${#engines[@]} == 0)); then
      ctest --test-dir "$top/build-web" --output-on-failure -j "$(nproc)"
      exit
    fi
    failed=0
    for engine in "${engines[@]}"; do
      node "$top/tests/web/browser_test.mjs" --engine "$engine" ${only:+--only "$only"} \
        --site "$top/build-web/site" --reference "$top/build-web/tests/web/cuerpo_speaker_reference.js" \
        --desktop "$([[ -d $top/build/pictures ]] && echo "$top/build")" || failed=1
    done
    exit $failed
    ;;
  bench)
    (cd "$top/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    node "$top/tests/web/bench.mjs" "$top/build-web/site" "${2:-}" "${BENCH_ANSWERS:-40}"
    ;;
  serve)
    echo "Open this address in a browser (Ctrl+C stops):"
    exec node "$top/tests/web/serve.mjs" "$top/build-web/site" "${CUERPO_WEB_PORT:-0}"
    ;;
esac
