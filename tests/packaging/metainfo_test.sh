#!/bin/bash
# The installed software-centre description: valid for appstreamcli
# offline and strict (alone and with the rest of the install), rated
# suitable for every age, offline, played by pointer, touch and keys, and
# showing screenshots that the repository has.
#   metainfo_test.sh BUILD_DIR SOURCE_DIR VERSION
source "$(dirname "$0")/packaging_lib.sh"
BUILD=$1
SOURCE=$2
VERSION=$3
need appstreamcli xmllint identify
prefix=$WORK/prefix
install_into "$BUILD" "$prefix"
metainfo=$prefix/share/metainfo/$APP_ID.metainfo.xml
[ -f "$metainfo" ] || fail "no $APP_ID.metainfo.xml installed"

appstreamcli validate --no-net --strict --explain "$metainfo" >"$WORK/validate" 2>&1 ||
  fail "appstreamcli validate: $(cat "$WORK/validate")"
# The tree check also finds the desktop entry the metainfo launches.
appstreamcli validate-tree --no-net --strict --explain "$prefix" >"$WORK/tree" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$WORK/tree")"

xpath() {
  xmllint --xpath "$1" "$metainfo" 2>/dev/null
}

# Each row: an XPath, "=>", and the text it must give.
while read -r row; do
  path=${row%% => *}
  want=${row#* => }
  got=$(xpath "$path")
  [ "$got" = "$want" ] || fail "$path gives \"$got\", not \"$want\""
done <<TABLE
string(/component/@type) => desktop-application
string(/component/id) => $APP_ID
string(/component/name) => Las partes del cuerpo
string(/component/launchable[@type='desktop-id']) => $APP_ID.desktop
string(/component/content_rating/@type) => oars-1.1
count(/component/content_rating/content_attribute[. != 'none']) => 0
string(/component/supports/internet) => offline-only
count(/component/requires/internet | /component/recommends/internet) => 0
count(/component/supports/control[. = 'pointing']) => 1
count(/component/supports/control[. = 'touch']) => 1
count(/component/supports/control[. = 'keyboard']) => 1
count(/component/screenshots/screenshot[@type = 'default']) => 1
string(/component/releases/release[1]/@version) => $VERSION
count(/component/summary[@xml:lang = 'es']) => 1
TABLE

# Every attribute of OARS 1.1 stated, each "none": a rating left out would
# be read as unknown by some software centres.
for id in violence-cartoon violence-fantasy violence-realistic violence-bloodshed \
  violence-sexual violence-desecration violence-slavery violence-worship drugs-alcohol \
  drugs-narcotics drugs-tobacco sex-nudity sex-themes sex-homosexuality sex-prostitution \
  sex-adultery sex-appearance language-profanity language-humor language-discrimination \
  social-chat social-info social-audio social-location social-contacts money-purchasing \
  money-gambling; do
  got=$(xpath "string(/component/content_rating/content_attribute[@id = '$id'])")
  [ "$got" = none ] || fail "OARS $id is \"$got\", not none"
done

# The screenshots are the ones scripts/screenshots.sh made, at their size.
shots=$(xpath "count(/component/screenshots/screenshot)")
[ "$shots" -ge 1 ] || fail "no screenshot"
for i in $(seq "$shots"); do
  image="/component/screenshots/screenshot[$i]/image"
  url=$(xpath "string($image)")
  [[ "$url" == https://* ]] || fail "screenshot $i is not at an https address: $url"
  file=$SOURCE/docs/screenshots/$(basename "$url")
  [ -f "$file" ] || fail "screenshot $i, $(basename "$url"), is not in docs/screenshots"
  size=$(xpath "string($image/@width)")x$(xpath "string($image/@height)")
  [ "$(identify -format '%wx%h' "$file")" = "$size" ] || fail "$(basename "$url") is not $size"
done
echo PASS
