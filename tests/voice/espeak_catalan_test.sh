#!/usr/bin/env bash
# Where the build machine has no Festival, espeak-ng says the Catalan
# voice: made here with espeak-ng, the two packs pass the same checks as
# the build's own (a median pitch of 200 Hz and more, espeak-ng's). And
# the build's pack, said by Festival, is not that one: each of its clips
# differs from espeak-ng's.
#
#   espeak_catalan_test.sh MAKE_VOICE CHECK_PACK_CMAKE TEXT_TOOL FACTS_TOOL BUILDS_PACK SHAPE_TOOL
set -uo pipefail
make_voice=$1 check=$2 text_tool=$3 facts_tool=$4 builds_pack=$5 shape_tool=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$make_voice" ca "$text_tool" "$shape_tool" "$work/out" espeak-ng || { echo "FAIL: not made"; exit 1; }
failures=0
for kind in wav mp3; do
  pack=$work/out/voz-propia-ca.zip small=()
  # The site's voice must add under 40 KB on the wire.
  [[ $kind == mp3 ]] && pack=$work/out/voz-propia-ca-web.zip small=(-DMAX_BYTES=40960)
  if cmake -DPACK="$pack" -DLANGUAGE=ca -DCLIPS=$kind "${small[@]}" -DVOICE=espeak-ng \
    -DVOICE_NOTE="$work/out/voz-propia-ca.voice" -DTEXT_TOOL="$text_tool" \
    -DFACTS_TOOL="$facts_tool" -DWORK="$work/check" -P "$check" >"$work/said" 2>&1; then
    echo "passed: $(basename "$pack"), $(grep -o 'said by .*' "$work/said")"
  else
    echo "FAIL: $(basename "$pack"):"
    cat "$work/said"
    failures=$((failures + 1))
  fi
done
mkdir "$work/espeak" "$work/festival"
(cd "$work/espeak" && cmake -E tar xf "$work/out/voz-propia-ca.zip")
(cd "$work/festival" && cmake -E tar xf "$builds_pack") || { echo "FAIL: $builds_pack"; exit 1; }
for clip in "$work"/espeak/*.wav; do
  if cmp -s "$clip" "$work/festival/$(basename "$clip")"; then
    echo "FAIL: the build's $(basename "$clip") is espeak-ng's"
    failures=$((failures + 1))
  fi
done
((failures == 0)) && echo PASS
exit $((failures > 0))
