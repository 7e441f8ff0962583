#!/bin/bash
# The installed game, moved as a whole to another folder and started from
# /, shows its pictures: the opening and the first game's screen appear
# exactly as drawn. The build tree's pictures are kept out of its reach, and
# a second run of the same install without its pictures folder must show
# nothing of them: so the first run can only have read the installed ones.
#   installed_game_test.sh BUILD_DIR BUILD_PICTURES
source "$(dirname "$0")/packaging_lib.sh"
BUILD=$1
PICTURES=$2
can_hide_folder || skip "no mount namespace to hide the build tree's pictures in"
install_into "$BUILD" "$WORK/stage"
mkdir -p "$WORK/moved"
mv "$WORK/stage" "$WORK/moved/prefix"
program=$WORK/moved/prefix/bin/cuerpo

start_x 640 480 wm
make_expected_screens "$PICTURES"

check_game_shows_pictures "$program" "$PICTURES" installed
stop_game

mv "$WORK/moved/prefix/share/cuerpo" "$WORK/pictures-aside"
start_game_hiding "$PICTURES" / without-pictures "$program"
if wait_for_screen 8 "$WORK/without.png" "$WORK/want/opening0.png" "$WORK/want/opening1.png" \
  >/dev/null; then
  fail "without share/cuerpo the game still showed the opening: it read pictures from" \
    "somewhere else than the install, so the run above proves nothing"
fi
stop_game
echo PASS
