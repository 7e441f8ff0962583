# shellcheck shell=bash
# Shared by the packaging tests and scripts/screenshots.sh: installing the
# build into a prefix, running the game with the build tree's pictures out
# of its reach, and reading what the screen shows. The temporary folder,
# the clean-up and the private X server (start_x 640 480 wm) are those of
# every window test, from tests/xvfb/xvfb_lib.sh.
#
# Source it; it sets WORK (a temporary folder removed at exit) and APP_ID.

source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/xvfb_lib.sh"
APP_ID=io.github.cuerpo.Cuerpo
ICON_SIZES=(16 22 24 32 48 64 128 256)

# install_into BUILD_DIR PREFIX: what `cmake --install` puts there.
install_into() {
  cmake --install "$1" --prefix "$2" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
}

# The files an install must hold, relative to its prefix, sorted: the
# program (and the recorder, where built), every picture the build drew (each language's too), the menu entry, the icons, the
# metainfo. Nothing more, nothing less.
#   expected_files BUILD_PICTURES
expected_files() {
  local pictures=$1 name size
  {
    echo bin/cuerpo
    # The recorder, where the build could make it (libpulse-simple): it
    # lies beside the game in the build folder, above its pictures.
    [ -x "$(dirname "$pictures")/cuerpo-grabar" ] && echo bin/cuerpo-grabar
    echo share/man/man6/cuerpo.6.gz
    [ -x "$(dirname "$pictures")/cuerpo-grabar" ] && echo share/man/man6/cuerpo-grabar.6.gz
    for name in "$pictures"/*.pcx; do echo "share/cuerpo/$(basename "$name")"; done
    # Each other language's pictures with words, in its own folder.
    for name in "$pictures"/*/*.pcx; do echo "share/cuerpo/${name#"$pictures"/}"; done
    # The game's own voice: the WAV pack of each language (the MP3 one is
    # the site's).
    for name in "$pictures"/voz-propia-??.zip; do echo "share/cuerpo/$(basename "$name")"; done
    echo "share/applications/$APP_ID.desktop"
    for size in "${ICON_SIZES[@]}"; do
      echo "share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    done
    echo "share/metainfo/$APP_ID.metainfo.xml"
    echo share/doc/cuerpo/copyright
  } | LC_ALL=C sort
}

# The files under a folder, relative to it, sorted.
files_under() {
  (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# The game falls back on the build tree's picture folder, whose path is
# built into the program. To see what an install alone gives, the game runs
# in a mount namespace of its own where an empty folder covers that one;
# nothing outside the game's process sees the change.
can_hide_folder() {
  command -v unshare >/dev/null || return 1
  if [ "$(id -u)" = 0 ]; then
    unshare --mount --propagation private true 2>/dev/null
  else
    unshare --user --map-root-user --mount --propagation private true 2>/dev/null
  fi
}

# start_game_hiding FOLDER CWD NAME PROGRAM [ARGS...]: starts the program in
# CWD with FOLDER empty; output in $WORK/NAME.out and .err; sets APP_PID.
start_game_hiding() {
  local hidden=$1 cwd=$2 name=$3
  shift 3
  local userns=()
  [ "$(id -u)" = 0 ] || userns=(--user --map-root-user)
  mkdir -p "$WORK/empty"
  unshare "${userns[@]}" --mount --propagation private -- \
    sh -c 'mount --bind "$1" "$2" && cd "$3" && shift 3 && exec "$@"' \
    sh "$WORK/empty" "$hidden" "$cwd" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  APP_PID=$!
  STARTED_PIDS+=("$APP_PID")
}

# Ends the game started last and waits for it.
stop_game() {
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  return 0
}

grab_screen() {
  import -window root "$1" 2>/dev/null
}

# The picture the game's screen holds after the frame is drawn over it: a
# white border of 4 pixels.
with_frame() {
  convert "$1" -fill white -draw 'rectangle 0,0 639,3' -draw 'rectangle 636,0 639,479' \
    -draw 'rectangle 0,0 3,479' -draw 'rectangle 0,476 639,479' "$2"
}

# True when SHOT equals WANT, or differs only inside one box no larger than
# the pointer's arrow (11x18 at this scale), which the host draws over the
# picture wherever the pointer is.
matches_but_pointer() {
  local shot=$1 want=$2 differ box w h
  differ=$(compare -metric AE "$shot" "$want" null: 2>&1 | cut -d' ' -f1)
  [ "$differ" = 0 ] && return 0
  [[ "$differ" =~ ^[0-9]+$ ]] || return 1
  box=$(convert "$shot" "$want" -compose difference -composite -threshold 0 \
    -format '%@' info: 2>/dev/null)
  w=${box%%x*}
  h=${box#*x}
  h=${h%%+*}
  [ "$w" -le 11 ] && [ "$h" -le 18 ]
}

# wait_for_screen SECONDS SHOT WANT...: grabs the screen into SHOT until it
# shows one of the WANT pictures (pointer aside); prints which one.
wait_for_screen() {
  local seconds=$1 shot=$2 want end
  shift 2
  end=$((SECONDS + seconds))
  while [ "$SECONDS" -le "$end" ]; do
    if grab_screen "$shot"; then
      for want in "$@"; do
        if matches_but_pointer "$shot" "$want"; then
          echo "$want"
          return 0
        fi
      done
    fi
    sleep 0.1
  done
  return 1
}

# The pictures of the opening and the first game's screen, as the screen
# must show them, made from the PCX files in PICTURES into $WORK/want/:
# opening0.png, opening1.png, game1-*.png (one per missing part).
make_expected_screens() {
  local pictures=$1 missing
  need import compare convert
  mkdir -p "$WORK/want"
  convert "$pictures/muneco0.pcx" "$WORK/want/opening0.png"
  convert "$pictures/muneco1.pcx" "$WORK/want/opening1.png"
  for missing in "$pictures"/sin*.pcx; do
    convert "$missing" "$pictures/partes.pcx" -geometry +0+0 -composite "$WORK/want/tmp.png"
    with_frame "$WORK/want/tmp.png" "$WORK/want/game1-$(basename "$missing" .pcx).png"
  done
  rm -f "$WORK/want/tmp.png"
}

# check_game_shows_pictures PROGRAM HIDDEN_FOLDER LABEL: starts PROGRAM from /
# with HIDDEN_FOLDER out of reach on the running X server and checks that
# the two opening pictures and then the first game's screen appear exactly.
# Needs make_expected_screens first. Leaves the game running (APP_PID).
check_game_shows_pictures() {
  local program=$1 hidden=$2 label=$3 seen
  start_game_hiding "$hidden" / "$label" "$program"
  wait_for_screen 10 "$WORK/$label-0.png" "$WORK/want/opening0.png" >/dev/null ||
    fail "$label: the opening never showed muneco0.pcx; the game said: $(cat "$WORK/$label.err")"
  wait_for_screen 5 "$WORK/$label-1.png" "$WORK/want/opening1.png" >/dev/null ||
    fail "$label: the opening never went on to muneco1.pcx"
  seen=$(wait_for_screen 6 "$WORK/$label-2.png" "$WORK/want"/game1-*.png) ||
    fail "$label: the first game's screen (a doll without one part and the palette) never showed"
  kill -0 "$APP_PID" 2>/dev/null || fail "$label: the game ended by itself"
  echo "$label: opening and first game shown ($(basename "$seen" .png))"
}
