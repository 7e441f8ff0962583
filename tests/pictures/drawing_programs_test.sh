#!/usr/bin/env bash
# Makes the variants in a fresh folder and has the game show each of them.
#   drawing_programs_test.sh CHECKER STOCK_DIR
set -uo pipefail
checker=${1:?usage: drawing_programs_test.sh CHECKER STOCK_DIR}
stock=${2:?usage: drawing_programs_test.sh CHECKER STOCK_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$(dirname "$0")/make_variants.sh" "$stock" "$work/variants"
status=$?
((status == 0)) || exit "$status"
exec "$checker" "$stock" "$work/variants"
