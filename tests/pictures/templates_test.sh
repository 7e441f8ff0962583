#!/usr/bin/env bash
# The PNG templates a teacher starts from: one per picture, of its size,
# and each, saved back as PCX by ImageMagick as a drawing program would, is
# shown by the game as the stock picture.
#   templates_test.sh TEMPLATES_TOOL CHECKER STOCK_DIR
set -uo pipefail
tool=${1:?usage: templates_test.sh TEMPLATES_TOOL CHECKER STOCK_DIR}
checker=${2:?} stock=${3:?}
[[ -x /usr/bin/convert && -x /usr/bin/identify ]] || { echo "skip: ImageMagick is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" "$stock" "$work/png" || { echo "FAIL the tool failed"; exit 1; }
mkdir -p "$work/back/templates"
failures=0
for pcx in "$stock"/*.pcx "$stock"/*/*.pcx; do
  [[ -f $pcx ]] || continue
  relative=${pcx#"$stock"/}
  png=$work/png/${relative%.pcx}.png
  if [[ ! -f $png ]]; then
    echo "FAIL no template for $relative"
    failures=$((failures + 1))
    continue
  fi
  want=$(/usr/bin/identify -format '%wx%h' "$pcx")
  got=$(/usr/bin/identify -format '%wx%h' "$png")
  if [[ $want != "$got" ]]; then
    echo "FAIL $relative: template $got, picture $want"
    failures=$((failures + 1))
  fi
  [[ $relative == */* ]] || /usr/bin/convert "$png" "$work/back/templates/$relative"
done
echo "templates same" >"$work/back/manifest"
"$checker" "$stock" "$work/back" || failures=$((failures + 1))
((failures == 0)) || exit 1
echo "PASS: $(find "$work/png" -name '*.png' | wc -l) templates"
