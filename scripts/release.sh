#!/usr/bin/env bash
# The release: what a family or a school takes without building, made from
# the committed tree (HEAD) into dist/:
#
#   cuerpo-VERSION.html          the whole game in one file: open it from disk
#   cuerpo-VERSION-sitio.zip     the site: its folder cuerpo/ goes on any web server
#   cuerpo_VERSION_ARCH.deb      the desktop game for Debian and Ubuntu
#   cuerpo-VERSION.tar.gz        the source
#   SHA256SUMS                   the checksums of the four
#
#   scripts/release.sh [--out DIR]   DIR instead of dist/
#
# VERSION is the one in the top CMakeLists.txt's project(): the package, the
# metainfo and the one file's page all take it from there. Two runs on the
# same commit give the same bytes: every date is the commit's
# (SOURCE_DATE_EPOCH), files go into the archives in name order with fixed
# modes and owners, gzip stores no name or date, and the builds run in the
# same folder (build-release-dist/) from the same exported tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/dist
case "${1:-}" in
  "") ;;
  --out) out=$(realpath -m "${2:?usage: scripts/release.sh [--out DIR]}") ;;
  *)
    echo "usage: scripts/release.sh [--out DIR]" >&2
    exit 2
    ;;
esac

"$top/scripts/setup.sh" play
need=(zip:zip dpkg-deb:dpkg git:git)
missing=()
for pair in "${need[@]}"; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if ((${#missing[@]} > 0)); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

version=$(sed -n 's/^project(cuerpo VERSION \([0-9][0-9.]*\) .*/\1/p' "$top/CMakeLists.txt")
[[ -n $version ]] || {
  echo "release.sh: no version in CMakeLists.txt's project()" >&2
  exit 1
}
commit=$(git -C "$top" rev-parse HEAD)
# A version tag on HEAD (v1.0.0, as the hosted CI releases on) must name
# the same version.
for tag in $(git -C "$top" tag --points-at HEAD 'v[0-9]*'); do
  [[ $tag == "v$version" ]] || {
    echo "release.sh: HEAD is tagged $tag but CMakeLists.txt says $version" >&2
    exit 1
  }
done
if [[ -n $(git -C "$top" status --porcelain --untracked-files=no) ]]; then
  echo "release.sh: uncommitted changes are left out: the release is of HEAD ($commit)" >&2
fi
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct HEAD)
export TZ=UTC LC_ALL=C
umask 022
jobs=${CUERPO_JOBS:-$(nproc)}

work=$top/build-release-dist
rm -rf "$work"
mkdir -p "$work" "$out"
rm -f "$out"/cuerpo-*.html "$out"/cuerpo-*.zip "$out"/cuerpo_*.deb "$out"/cuerpo-*.tar.gz "$out/SHA256SUMS"
name=cuerpo-$version
src=$work/$name

echo "== Source ($commit)"
git -C "$top" archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$out/$name.tar.gz"
tar -xzf "$out/$name.tar.gz" -C "$work"

echo "== Desktop game and its .deb"
cmake -S "$src" -B "$work/desktop" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUERPO_TESTS=OFF >/dev/null
cmake --build "$work/desktop" -j "$jobs"
cpack -G DEB --config "$work/desktop/CPackConfig.cmake" -B "$work/deb" >/dev/null
deb=$(find "$work/deb" -maxdepth 1 -name "cuerpo_${version}_*.deb")
[[ -f $deb ]] || {
  echo "release.sh: cpack made no cuerpo_${version}_*.deb" >&2
  exit 1
}
cp "$deb" "$out/"

echo "== Site and one file"
"$src/scripts/web.sh" --build >/dev/null
site=$src/build-web/site
cp "$site/cuerpo.html" "$out/$name.html"
# The zip: the folder cuerpo/, its files in name order, each 644 and dated
# at the commit; no extra attributes (owners, other dates), no folder entries.
mkdir -p "$work/zip"
cp -r "$site" "$work/zip/cuerpo"
find "$work/zip/cuerpo" -type f -exec chmod 644 {} +
find "$work/zip/cuerpo" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$work/zip" && find cuerpo -type f | sort | zip -X -D -q -9 "$out/$name-sitio.zip" -@)

(cd "$out" && sha256sum "$name.html" "$name-sitio.zip" "$(basename "$deb")" "$name.tar.gz" >SHA256SUMS)
echo "The release of $version is in $out/:"
(cd "$out" && ls -l "$name.html" "$name-sitio.zip" "$(basename "$deb")" "$name.tar.gz" SHA256SUMS)
