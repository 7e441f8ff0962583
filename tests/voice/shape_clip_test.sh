#!/usr/bin/env bash
# The build's trim of the game's own voice (cuerpo_shape_clip, as
# voice/make_voice.sh runs it) keeps the quiet ends of a word's first and
# last sounds and no more than its margins of a room's noise: the cases the
# desktop recorder's and the adult page's trim are held to
# (tests/common/voice_take_test.cpp, tests/web/clip_trim_test.mjs), made
# here by sox at espeak-ng's rate.
#
#   shape_clip_test.sh SHAPE_TOOL FACTS_TOOL
set -uo pipefail
shape_tool=$1 facts_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# One stretch: silence MS, tone MS DB (300 Hz) or noise MS DB, RMS in dB.
stretch() {  # out kind ms [db]
  local out=$1 kind=$2 seconds
  seconds=$(awk -v ms="$3" 'BEGIN { printf "%.3f", ms / 1000 }')
  case $kind in
    silence) sox -D -n -r 22050 -b 16 -c 1 "$out" trim 0 "$seconds" ;;
    # A full-scale sine's RMS is -3 dB, sox's white noise's -8.4 (sox stats).
    tone) sox -D -n -r 22050 -b 16 -c 1 "$out" synth "$seconds" sine 300 gain "$(awk -v d="$4" 'BEGIN { print d + 3 }')" ;;
    noise) sox -D -R -n -r 22050 -b 16 -c 1 "$out" synth "$seconds" whitenoise gain "$(awk -v d="$4" 'BEGIN { print d + 8.41 }')" ;;
  esac
}

fixture() {  # out, stretches "kind ms [db]; kind ms [db]; ..."
  local out=$1 parts=() n=0 s words
  IFS=';' read -ra stretches <<<"$2"
  for s in "${stretches[@]}"; do
    n=$((n + 1))
    read -ra words <<<"$s"
    stretch "$work/part$n.wav" "${words[@]}"
    parts+=("$work/part$n.wav")
  done
  sox -D "${parts[@]}" "$out"
}

fact() {  # clip name
  "$facts_tool" "$1" | awk -v name="$2" '$1 == name { print $2 }'
}

# What, the take, what the trimmed clip lasts (s), and the -40 dB tail
# and lead it keeps (ms): the quiet ends, with a window's rounding.
while IFS='|' read -r what stretches seconds lead tail; do
  fixture "$work/take.wav" "$stretches"
  if ! "$shape_tool" "$work/take.wav" "$work/shaped.wav" 2>"$work/said"; then
    echo "FAIL: $what: $(cat "$work/said")"
    failures=$((failures + 1))
    continue
  fi
  got_seconds=$(fact "$work/shaped.wav" seconds)
  got_lead=$(fact "$work/shaped.wav" lead_ms)
  got_tail=$(fact "$work/shaped.wav" tail_ms)
  got_silent=$(($(fact "$work/shaped.wav" silent_lead_ms) + $(fact "$work/shaped.wav" silent_tail_ms)))
  if awk -v g="$got_seconds" -v w="$seconds" -v gl="$got_lead" -v wl="$lead" -v gt="$got_tail" \
    -v wt="$tail" -v s="$got_silent" 'BEGIN { d = g - w; dl = gl - wl; dt = gt - wt
      exit !(d * d <= 0.0001 && dl * dl <= 100 && dt * dt <= 100 && s <= 10) }'; then
    echo "kept, as it should be: $what: $got_seconds s, $got_lead ms before, $got_tail ms after"
  else
    echo "FAIL: $what: $got_seconds s (not $seconds), $got_lead ms quiet before (not $lead)," \
      "$got_tail ms after (not $tail), $got_silent ms of silence"
    failures=$((failures + 1))
  fi
done <<'EOF_CASES'
a fading last consonant|silence 300; tone 500 -20; noise 80 -48; silence 400|0.58|0|80
a soft first consonant|silence 300; noise 90 -48; tone 500 -20; silence 400|0.59|90|0
a stop's release after its closure|silence 300; tone 500 -20; silence 20; noise 40 -45; silence 400|0.56|0|60
a room's noise|noise 1000 -48; tone 500 -20; noise 1000 -48|0.70|100|100
a quiet room|noise 1000 -55; tone 500 -20; noise 1000 -55|0.50|0|0
EOF_CASES

# No speech at all: refused.
fixture "$work/hum.wav" "noise 1000 -45"
if "$shape_tool" "$work/hum.wav" "$work/shaped.wav" 2>/dev/null; then
  echo "FAIL: a room's hum at -45 dB was taken for speech"
  failures=$((failures + 1))
fi
((failures == 0)) && echo PASS
exit $((failures > 0))
