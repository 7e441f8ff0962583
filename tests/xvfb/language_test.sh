#!/bin/bash
# The real game in a window, in the language the computer or the adult
# chose: the opening picture with the title shows the language's own words,
# pixel for pixel, for a locale (LANG, LC_ALL over it, LANGUAGE's list),
# for the option, and Spanish for a language that is not one of ours.
#   language_test.sh CUERPO SCREEN_PICTURE PICTURES
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1 SCREEN_PICTURE=$2 PICTURES=$3
[ -f "$PICTURES/ca/muneco1.pcx" ] || skip "the pictures are not built ($PICTURES)"
for language in es ca gl eu en; do
  picture=$PICTURES/$language/muneco1.pcx
  [ "$language" = es ] && picture=$PICTURES/muneco1.pcx
  "$SCREEN_PICTURE" "$picture" "$WORK/$language.ppm" || fail "$picture cannot be drawn"
done

start_x 640 480 wm
# What each run is given, and the language its pictures must be in.
runs=(
  "ca|LANG=ca_ES.UTF-8"
  "ca|LANG=ca_ES.UTF-8@valencia"
  "eu|LANG=es_ES.UTF-8 LC_ALL=eu_ES.UTF-8"
  "gl|LANG=es_ES.UTF-8 LANGUAGE=gl:es"
  "en|LANG=ca_ES.UTF-8 --lengua en"
  "es|LANG=fr_FR.UTF-8"
)
for run in "${runs[@]}"; do
  want=${run%%|*}
  given=${run#*|}
  env_part=() options=()
  for word in $given; do
    if [[ $word == *=* ]]; then env_part+=("$word"); else options+=("$word"); fi
  done
  rm -f "$WORK/trace"
  start_app cuerpo env -u LANGUAGE -u LC_ALL -u LC_MESSAGES "${env_part[@]}" \
    CUERPO_TRACE="$WORK/trace" "$CUERPO" "${options[@]}"
  [ -n "$(wait_window)" ] || fail "$given: no window"
  wait_line "$WORK/trace" "picture muneco1.pcx" 15 || fail "$given: the title never came"
  sleep 0.7  # drawn and presented, inside its three seconds
  screenshot "$WORK/shot.png"
  differ=$(pixels_differing "$WORK/shot.png" "$WORK/$want.ppm")
  [ "$differ" = 0 ] || fail "$given: $differ pixels differ from the $want title picture"
  escape_to_the_end "$given"
  echo "ok  $given: $want"
done
echo PASS
