#!/bin/bash
# The Debian package made by `cpack -G DEB`: its control fields, its
# contents (the install under /usr, owned by root, with the right modes and
# a stripped program), and, unpacked, the game showing its pictures.
#   deb_package_test.sh BUILD_DIR BUILD_PICTURES VERSION [DEB]
# DEB: a package made already (the release's, tests/release/) instead of
# one made here from BUILD_DIR.
source "$(dirname "$0")/packaging_lib.sh"
BUILD=$1
PICTURES=$2
VERSION=$3
need cpack dpkg-deb dpkg readelf
arch=$(dpkg --print-architecture)
deb=${4:-}
if [ -z "$deb" ]; then
  cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
  deb=$WORK/out/cuerpo_${VERSION}_${arch}.deb
  [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$WORK/out")"
fi

# --- Control fields (dpkg-deb -I). ---
dpkg-deb -I "$deb" >"$WORK/info" || fail "dpkg-deb -I cannot read the package"
field() {
  dpkg-deb -f "$deb" "$1"
}
while read -r name want; do
  got=$(field "$name")
  [ "$got" = "$want" ] || fail "$name is \"$got\", not \"$want\""
done <<TABLE
Package cuerpo
Version $VERSION
Architecture $arch
Section games
TABLE
depends=$(field Depends)
grep -Eq '(^|, )libsdl2-2\.0-0( |,|$)' <<<"$depends" || fail "Depends lacks libsdl2-2.0-0: $depends"
# A game built to speak needs libspeechd and recommends the voice.
if readelf -d "$BUILD/cuerpo" | grep -q 'NEEDED.*libspeechd'; then
  grep -Eq '(^|, )libspeechd2( |,|$)' <<<"$depends" || fail "Depends lacks libspeechd2: $depends"
  grep -q 'speech-dispatcher-espeak-ng' <<<"$(field Recommends)" ||
    fail "Recommends lacks the Spanish voice: $(field Recommends)"
fi
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -ge 2 ] || fail "no long description"

# --- Contents (dpkg-deb -c): the install tree under /usr, nothing else. ---
dpkg-deb -c "$deb" >"$WORK/contents" || fail "dpkg-deb -c cannot list the package"
awk '$1 !~ /^d/ { print $6 }' "$WORK/contents" | sed 's|^\./usr/||' | LC_ALL=C sort >"$WORK/files"
expected_files "$PICTURES" >"$WORK/expected"
diff -u "$WORK/expected" "$WORK/files" >"$WORK/diff" ||
  fail "the package holds other files than the install (- missing, + extra):
$(tail -n +3 "$WORK/diff")"
awk '$2 != "root/root" { print }' "$WORK/contents" | grep -q . &&
  fail "files not owned by root: $(awk '$2 != "root/root"' "$WORK/contents" | head -n3)"
awk '$1 !~ /^d/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print }' "$WORK/contents" |
  grep -q . && fail "data files with other modes than 644"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/cuerpo$' "$WORK/contents" || fail "usr/bin/cuerpo is not 755"

# --- Unpacked, it plays. ---
dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb -x failed"
readelf -S "$WORK/root/usr/bin/cuerpo" | grep -q '\.debug_info' && fail "the program is not stripped"
if ! can_hide_folder; then
  echo "SKIP of the unpacked run: no mount namespace to hide the build tree's pictures in" >&2
  exit 77
fi
start_x 640 480 wm
make_expected_screens "$PICTURES"
check_game_shows_pictures "$WORK/root/usr/bin/cuerpo" "$PICTURES" unpacked
stop_game
echo PASS
