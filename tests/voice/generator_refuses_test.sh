#!/usr/bin/env bash
# The generator takes a language code and nothing else: a code that could
# name another folder, or a language without lines or a tuning, or a
# synthesiser with no voice tuned for the language, is refused before
# anything is written.
#
#   generator_refuses_test.sh MAKE_VOICE TEXT_TOOL SHAPE_TOOL
set -uo pipefail
make_voice=$1 text_tool=$2 shape_tool=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# A language and the synthesiser asked for: Festival has only Catalan.
for asked in "../es" "es/x" "ES" "" "esp" "fr" "es festival" "eu festival" "ca say"; do
  read -r lang synthesiser <<<"$asked"
  if bash "$make_voice" "$lang" "$text_tool" "$shape_tool" "$work/out" $synthesiser 2>"$work/said"; then
    echo "FAIL: '$asked' was taken"
    failures=$((failures + 1))
  elif [[ -n "$(ls -A "$work/out" 2>/dev/null)" ]]; then
    echo "FAIL: '$asked' left files: $(ls "$work/out")"
    failures=$((failures + 1))
  else
    echo "refused '$asked': $(cat "$work/said")"
  fi
done
((failures == 0)) && echo PASS
exit $((failures > 0))
