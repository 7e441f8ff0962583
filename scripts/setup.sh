#!/usr/bin/env bash
# Installs the Debian packages that a task needs, only those that are
# missing. Safe to run again.
#
#   scripts/setup.sh [play]  building and playing the game (scripts/play.sh)
#   scripts/setup.sh test    that, and everything the tests, the benchmark
#                            and the robustness checks use (scripts/test.sh)
#
# Several sets may be named at once. A new set is one more list below and
# one more line in the case that picks them.
set -euo pipefail

play_packages=(
  cmake ninja-build g++ pkg-config     # the build
  libsdl2-dev                          # the window, sound and input
  zlib1g-dev                           # deflating the icons (PNG), unpacking voice packs
  nlohmann-json3-dev                   # a voice pack's voz.json
  libpulse-dev                         # the speaker's own stream, corked at rest (optional)
  libspeechd-dev                       # speech (optional: without it the game is silent)
  speech-dispatcher speech-dispatcher-espeak-ng  # the voice that speaks Spanish
  espeak-ng sox lame zip               # the game's own voice, said and packed at build time
  festival festival-ca festvox-ca-ona-hts  # its Catalan voice (else espeak-ng's)
)

test_packages=(
  googletest libgtest-dev              # unit tests
  clang-format                         # the layout check
  xvfb xauth xdotool openbox x11-utils # real-window tests
  imagemagick sox                      # screenshots, pictures and sound checks
  graphicsmagick netpbm ffmpeg python3-pil gimp  # the pictures drawing programs write (tests/pictures)
  desktop-file-utils appstream         # validating the desktop entry and metainfo
  groff-base                           # checking the manual pages
  clang libclang-rt-14-dev valgrind    # fuzzing, the clang build and memory checks
  libxml2-utils dpkg-dev               # checking the metainfo, the .deb dependencies
  pulseaudio pulseaudio-utils          # a sound server the window tests can record and stop
  pipewire pipewire-pulse wireplumber  # the other one, as GNOME runs it (started privately)
  dbus-daemon                          # PipeWire's private session bus
  hunspell hunspell-es hunspell-ca hunspell-gl hunspell-eu hunspell-en-gb  # the adult page's spelling
)

wanted=()
for set in "${@:-play}"; do
  case $set in
    play) wanted+=("${play_packages[@]}") ;;
    test) wanted+=("${play_packages[@]}" "${test_packages[@]}") ;;
    *)
      echo "setup.sh: no set of packages called '$set' (play, test)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
