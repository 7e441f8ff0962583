#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# only those that are missing. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config     # the build
  libsdl2-dev                          # the window, sound and input
  googletest libgtest-dev              # unit tests
  xvfb xauth xdotool openbox x11-utils # real-window tests
  imagemagick sox                      # screenshots, pictures and sound checks
  desktop-file-utils appstream         # validating the desktop entry and metainfo
  clang libclang-rt-14-dev valgrind    # fuzzing and memory checks
  libxml2-utils dpkg-dev               # checking the metainfo, the .deb dependencies
  pulseaudio pulseaudio-utils          # a sound server the window tests can record and stop
)

missing=()
for p in "${packages[@]}"; do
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
