#!/bin/bash
# The installed menu entry: valid for desktop-file-validate (hints aside),
# named and filed as the menus need it, in Spanish and English, starting
# the installed program with the installed icon.
#   desktop_entry_test.sh BUILD_DIR
source "$(dirname "$0")/packaging_lib.sh"
BUILD=$1
need desktop-file-validate
prefix=$WORK/prefix
install_into "$BUILD" "$prefix"
entry=$prefix/share/applications/$APP_ID.desktop
[ -f "$entry" ] || fail "no $APP_ID.desktop installed"

desktop-file-validate "$entry" >"$WORK/validate" 2>&1 || fail "invalid: $(cat "$WORK/validate")"
# Only hints may remain: every line of a warning or an error is a fault.
if grep -Ev ': hint: ' "$WORK/validate" | grep -q .; then
  fail "desktop-file-validate complains: $(cat "$WORK/validate")"
fi

# The value of KEY in the [Desktop Entry] group ("" when it is missing).
value_of() {
  awk -v key="$1" '/^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' \
    "$entry"
}

while read -r key want; do
  got=$(value_of "$key")
  [ "$got" = "$want" ] || fail "$key is \"$got\", not \"$want\""
done <<TABLE
Type Application
Name Las partes del cuerpo
Categories Education;Game;KidsGame;
Exec cuerpo
Icon $APP_ID
Terminal false
TABLE

for key in 'Comment' 'Comment[es]'; do
  [ -n "$(value_of "$key")" ] || fail "no $key"
done
[ "$(value_of Comment)" != "$(value_of 'Comment[es]')" ] || fail "the Spanish comment is the English one"
grep -q 'ñ' <<<"$(value_of 'Comment[es]')$(value_of 'GenericName[es]')" ||
  fail "the Spanish texts lost their accents (not UTF-8?)"

# What Exec and Icon name must be in the install.
[ -x "$prefix/bin/$(value_of Exec | cut -d' ' -f1)" ] || fail "Exec names no installed program"
[ -f "$prefix/share/icons/hicolor/48x48/apps/$(value_of Icon).png" ] ||
  fail "Icon names no installed icon"
echo PASS
