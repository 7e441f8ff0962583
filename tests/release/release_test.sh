#!/bin/bash
# The release (scripts/release.sh) of the committed tree (HEAD): two runs
# give the same bytes (the same SHA256SUMS); dist holds the one file, the
# site's zip, the .deb and the source, each of the one version in
# CMakeLists.txt; the .deb passes the package's test (its fields, its
# contents, unpacked it plays); the zip's folder served by python's
# http.server plays in Chromium.
#   release_test.sh SOURCE_DIR
source "$(dirname "$0")/../xvfb/xvfb_lib.sh"
TOP=$1
need git zip unzip dpkg-deb node python3
version=$(sed -n 's/^project(cuerpo VERSION \([0-9][0-9.]*\) .*/\1/p' "$TOP/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
arch=$(dpkg --print-architecture)
name=cuerpo-$version
deb=cuerpo_${version}_${arch}.deb

for run in first second; do
  "$TOP/scripts/release.sh" --out "$WORK/$run" >"$WORK/$run.log" 2>&1 ||
    fail "release.sh failed ($run run): $(tail -n 20 "$WORK/$run.log")"
done
cmp -s "$WORK/first/SHA256SUMS" "$WORK/second/SHA256SUMS" ||
  fail "two releases of the same commit differ:
$(diff "$WORK/first/SHA256SUMS" "$WORK/second/SHA256SUMS")"

# The five files, nothing else, each as its checksum says.
dist=$WORK/first
got=$(cd "$dist" && ls | LC_ALL=C sort | tr '\n' ' ')
want=$(printf '%s\n' SHA256SUMS "$name-sitio.zip" "$name.html" "$name.tar.gz" "$deb" | LC_ALL=C sort | tr '\n' ' ')
[ "$got" = "$want" ] || fail "dist holds \"$got\", not \"$want\""
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "a file does not match SHA256SUMS"

# One version everywhere.
grep -q "<meta name=\"version\" content=\"$version\">" "$dist/$name.html" ||
  fail "the one file does not say version $version"
[ "$(dpkg-deb -f "$dist/$deb" Version)" = "$version" ] || fail "the .deb's version is not $version"
tar -xzf "$dist/$name.tar.gz" -C "$WORK" "$name/CMakeLists.txt" ||
  fail "the source tarball has no $name/CMakeLists.txt"
grep -q "^project(cuerpo VERSION $version " "$WORK/$name/CMakeLists.txt" ||
  fail "the source tarball's version is not $version"

# The site's zip: the folder cuerpo/ with the site and its one file.
unzip -q "$dist/$name-sitio.zip" -d "$WORK/site" || fail "the site's zip does not unpack"
[ "$(ls "$WORK/site")" = cuerpo ] || fail "the zip holds $(ls "$WORK/site"), not the folder cuerpo/"
for file in index.html cuerpo.html sw.js cuerpo.wasm.gz; do
  [ -f "$WORK/site/cuerpo/$file" ] || fail "the zip's folder lacks $file"
done
cmp -s "$WORK/site/cuerpo/cuerpo.html" "$dist/$name.html" || fail "the zip's cuerpo.html is not the release's one file"

# The .deb, as the package's own test takes it.
bash "$TOP/tests/packaging/deb_package_test.sh" "$TOP/build-release-dist/desktop" \
  "$TOP/build-release-dist/desktop/pictures" "$version" "$dist/$deb" >"$WORK/deb.log" 2>&1
status=$?
[ $status -eq 0 ] || [ $status -eq 77 ] || fail "the release's .deb: $(tail -n 5 "$WORK/deb.log")"
echo "the release's .deb: $(tail -n 1 "$WORK/deb.log")"

# The zip's folder on python's server, in Chromium.
if [ ! -x "$TOP/tests/web/node_modules/.bin/eslint" ]; then
  (cd "$TOP/tests/web" && npm ci --no-audit --no-fund --loglevel=error) >"$WORK/npm.log" 2>&1 ||
    fail "npm ci: $(tail -n 5 "$WORK/npm.log")"
fi
node "$TOP/tests/web/served_folder.mjs" "$WORK/site/cuerpo" >"$WORK/served.log" 2>&1
status=$?
[ $status -eq 0 ] || [ $status -eq 77 ] || fail "the zip's folder served by python: $(cat "$WORK/served.log")"
echo "the zip's folder: $(tail -n 1 "$WORK/served.log")"
cat "$WORK/first/SHA256SUMS"
[ $status -eq 0 ] || skip "no Chromium: the zip's folder was not played"
echo PASS
