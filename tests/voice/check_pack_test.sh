#!/usr/bin/env bash
# The pack check finds each kind of fault: packs made from a good one with
# one fault each must be refused, and the good one passes.
#
#   check_pack_test.sh CHECK_PACK_CMAKE GOOD_WAV_PACK TEXT_TOOL FACTS_TOOL
set -uo pipefail
check=$1 good=$2 text_tool=$3 facts_tool=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run_check() {  # pack [more -D settings]
  local pack=$1
  shift
  cmake -DPACK="$pack" -DLANGUAGE=es -DCLIPS=wav -DTEXT_TOOL="$text_tool" -DFACTS_TOOL="$facts_tool" \
    -DWORK="$work/check" "$@" -P "$check" >"$work/said" 2>&1
}

# A copy of the good pack's entries, changed by a command, packed again.
make_bad() {  # name command...
  local name=$1
  shift
  rm -rf "$work/entries" && mkdir "$work/entries"
  (cd "$work/entries" && cmake -E tar xf "$good") || exit 2
  (cd "$work/entries" && "$@") || { echo "could not make the '$name' pack"; exit 2; }
  (cd "$work/entries" && zip -q -X "$work/$name.zip" ./*)
}

expect_refused() {  # name, what the refusal must say [, more -D settings]
  local name=$1 words=$2
  shift 2
  if run_check "$work/$name.zip" "$@"; then
    echo "FAIL: the check passed a pack with $name"
    failures=$((failures + 1))
  elif ! grep -q -- "$words" "$work/said"; then
    echo "FAIL: the check refused a pack with $name but did not say '$words':"
    cat "$work/said"
    failures=$((failures + 1))
  else
    echo "refused, as it should be: $name ($words)"
  fi
}

run_check "$good" || { echo "FAIL: the good pack is refused:"; cat "$work/said"; exit 1; }

make_bad "a line missing" rm cabeza.wav
expect_refused "a line missing" "cabeza: the entry"
make_bad "a wrong language" sed -i 's/"lengua": "es"/"lengua": "ca"/' voz.json
expect_refused "a wrong language" "lengua is 'ca'"
make_bad "silence before the speech" bash -c 'sox -n -r 22050 -b 16 -c 1 lead.wav trim 0 0.3 &&
  sox lead.wav pies.wav both.wav && mv both.wav pies.wav && rm lead.wav'
expect_refused "silence before the speech" "pies: silent_lead_ms"
# Quiet sound (-50 dB noise) for longer than a margin keeps: the end of
# the word, or a room's noise.
make_bad "a long quiet end" bash -c 'sox -D -R -n -r 22050 -b 16 -c 1 tail.wav synth 0.3 whitenoise gain -45 &&
  sox pies.wav tail.wav both.wav && mv both.wav pies.wav && rm tail.wav'
expect_refused "a long quiet end" "pies: tail_ms"
make_bad "a quiet clip" bash -c 'sox manos.wav quiet.wav gain -12 && mv quiet.wav manos.wav'
expect_refused "a quiet clip" "manos: rms_db"
make_bad "a low voice" bash -c 'sox tronco.wav low.wav pitch -1200 && mv low.wav tronco.wav'
expect_refused "a low voice" "tronco: median_hz"
make_bad "a silent clip" bash -c 'sox -n -r 22050 -b 16 -c 1 esto.wav trim 0 0.8'
expect_refused "a silent clip" "esto: voiced_share"
make_bad "a clip that is not a WAV" bash -c 'echo not a sound >falta.wav'
expect_refused "a clip that is not a WAV" "not a RIFF WAVE"
make_bad "an 8-bit clip" bash -c 'sox armar.wav -b 8 eight.wav && mv eight.wav armar.wav'
expect_refused "an 8-bit clip" "not 16-bit"
# The note beside the pack names the voice that said it; a pack said by
# another synthesiser than the build chose is refused, and one without a
# note too.
cp "$good" "$work/said by espeak-ng.zip"
note=${good%.zip}.voice
expect_refused "said by espeak-ng" "not by festival" -DVOICE=festival -DVOICE_NOTE="$note"
expect_refused "said by espeak-ng" "no note of the voice" -DVOICE=espeak-ng \
  -DVOICE_NOTE="$work/no-note.voice"
run_check "$good" -DVOICE=espeak-ng -DVOICE_NOTE="$note" ||
  { echo "FAIL: the good pack with its note is refused:"; cat "$work/said"; failures=$((failures + 1)); }
echo "not an archive" >"$work/not-a-zip.zip"
expect_refused "not-a-zip" "not a ZIP"

if ((failures > 0)); then
  echo "$failures fault(s) not found"
  exit 1
fi
echo PASS
