#!/bin/bash
# A real window played by the switch alone: with one switch at one second a
# band, the game is started and its second game, building the doll, is
# played by Space only; the pointer is never moved nor clicked, and the
# game's own pointer is not drawn. Each band lights in turn, framed on the
# screen in light magenta over the palette, and Space as the right band is
# lit places its part: six parts, no wrong answer. (Esc skips the first
# game and, at the end, leaves the third.)
#   switch_scan_test.sh CUERPO
# With SHOTS=FOLDER, the lit bands' screenshots are kept there.
source "$(dirname "$0")/xvfb_lib.sh"
CUERPO=$1
need convert

start_x 640 480 wm
# The pointer rests on the doll, away from the palette, and stays there.
xdotool mousemove 500 300
CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO" --pulsador=1 --ritmo=1
[ -n "$(wait_window)" ] || fail "no window"

last_light() { grep -o ' light [0-9a-z]*$' "$WORK/trace" | tail -n1 | cut -c2-; }
lights_out() { grep -c ' light out$' "$WORK/trace"; }
# The colour of the screen's pixel at (x, y), as "r,g,b".
pixel() {
  screenshot "$WORK/now.png"
  convert "$WORK/now.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o 'srgb([0-9,]*)' |
    tr -d 'srgb()'
}

wait_line "$WORK/trace" ' light 1$' 20 || fail "no band lit in the first game"
xdotool key Escape
wait_line "$WORK/trace" 'picture silueta.pcx' 10 || fail "Esc did not leave the first game"

# Bands 1..6 name legs, hands, trunk, head, feet, arms: placed in that order.
tops=(3 102 148 245 327 382)
for band in 1 2 3 4 5 6; do
  out_before=$(lights_out)
  # Wait for the band's light, look at the screen, and press while it is
  # still lit; on a slow machine the light may have moved on meanwhile, and
  # the band comes round again.
  pressed=
  for round in 1 2 3; do
    for i in $(seq 200); do
      [ "$(last_light)" = "light $band" ] && break
      sleep 0.05
    done
    [ "$(last_light)" = "light $band" ] || fail "band $band never lit; last: $(last_light)"
    colour=$(pixel 2 $((tops[band - 1] + 20)))
    [ "$(last_light)" = "light $band" ] || continue
    [ "$colour" = "255,85,255" ] || fail "band $band lit, but its frame's pixel is $colour"
    if [ -n "${SHOTS:-}" ]; then cp "$WORK/now.png" "$SHOTS/desktop_band$band.png"; fi
    xdotool key space
    pressed=1
    break
  done
  [ -n "$pressed" ] || fail "band $band was never still lit after its screenshot"
  for i in $(seq 100); do
    [ "$(lights_out)" -gt "$out_before" ] && break
    sleep 0.05
  done
  [ "$(lights_out)" -gt "$out_before" ] || fail "Space at band $band was not taken"
done

wait_line "$WORK/trace" 'picture bien.pcx' 10 || fail "the doll was not finished"
grep -q 'picture mal.pcx' "$WORK/trace" && fail "a wrong answer was shown"
grep -q ' input button\| input finger' "$WORK/trace" && fail "the pointer was pressed"
# Six parts placed: each place draws its strips, and no picture of the
# game's own pointer was needed (it is hidden).
placed=$(awk '/picture silueta.pcx/ {on = 1} on && / light out$/ {n++} END {print n + 0}' \
  "$WORK/trace")
echo "bands lit and taken in turn; lights out after answers: $placed"
# The reward's tune, then game 3's silhouette: Esc typed during the tune
# would be drained by the game's first FlushKeys, so it is pressed only
# once game 3 is up (the trace's second silhouette; the first is game 2's).
for i in $(seq 600); do
  (($(grep -c 'picture silueta.pcx' "$WORK/trace") >= 2)) && break
  sleep 0.05
done
(($(grep -c 'picture silueta.pcx' "$WORK/trace") >= 2)) || fail "game 3 never started"
escape_to_the_end "after the doll"
echo PASS
