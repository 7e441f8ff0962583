#!/bin/bash
# `cmake --install` into a fresh prefix: exactly the program, the 43
# pictures as the build drew them and each other language's 4 with words,
# the game's own voice as the build said it, the menu entry, the icons at
# every size
# the desktop asks for, the metainfo and the manual pages; nothing else.
#   installed_tree_test.sh BUILD_DIR BUILD_PICTURES
source "$(dirname "$0")/packaging_lib.sh"
BUILD=$1
PICTURES=$2
need identify
prefix=$WORK/prefix
install_into "$BUILD" "$prefix"

expected_files "$PICTURES" >"$WORK/expected"
files_under "$prefix" >"$WORK/installed"
diff -u "$WORK/expected" "$WORK/installed" >"$WORK/diff" ||
  fail "the install holds other files than it should (- missing, + extra):
$(tail -n +3 "$WORK/diff")"

count=$(find "$prefix/share/cuerpo" -maxdepth 1 -name '*.pcx' | wc -l)
[ "$count" = 43 ] || fail "$count pictures installed, not 43"
for language in ca gl eu en; do
  count=$(ls "$prefix/share/cuerpo/$language" | wc -l)
  [ "$count" = 4 ] || fail "$count pictures installed in $language/, not the 4 with words"
done
for picture in "$PICTURES"/*.pcx "$PICTURES"/*/*.pcx; do
  name=${picture#"$PICTURES"/}
  cmp -s "$picture" "$prefix/share/cuerpo/$name" ||
    fail "$name installed is not the picture the build drew"
done

for pack in "$PICTURES"/voz-propia-??.zip; do
  cmp -s "$pack" "$prefix/share/cuerpo/$(basename "$pack")" ||
    fail "$(basename "$pack") installed is not the voice the build made"
done
ls "$PICTURES"/voz-propia-es.zip >/dev/null || fail "the build made no Spanish voice"

[ -x "$prefix/bin/cuerpo" ] || fail "bin/cuerpo is not executable"
cmp -s "$BUILD/cuerpo" "$prefix/bin/cuerpo" || fail "bin/cuerpo is not the program the build made"

# The manual pages render without a warning, and the game's page names
# every option the game takes (so that a new option cannot be left out).
need groff
for page in "$prefix"/share/man/man6/*.6.gz; do
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page") does not render cleanly: $warnings"
done
manual=$(zcat "$prefix/share/man/man6/cuerpo.6.gz" | sed 's/\\-/-/g')
options=$("$prefix/bin/cuerpo" --help | grep -o -- '--[a-z-]*=' | sort -u)
[ -n "$options" ] || fail "cuerpo --help lists no option"
for option in $options; do
  grep -qF -- "$option" <<<"$manual" || fail "the manual page does not name $option"
done

for size in "${ICON_SIZES[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
  got=$(identify -format '%m %wx%h' "$icon" 2>&1)
  [ "$got" = "PNG ${size}x${size}" ] || fail "icon for ${size}x${size} is $got"
done
echo PASS
