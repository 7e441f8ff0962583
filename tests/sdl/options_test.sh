#!/bin/bash
# The desktop game's choices as a school's menu entry or settings file gives
# them: --help lists every name and ends at once; a choice that is not one
# is said in one line of its own on standard error, and the game goes on
# (here to the missing-display message, as no display is named).
#   options_test.sh CUERPO
set -u
CUERPO=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$WORK" \
  timeout 10 "$CUERPO" --help >"$WORK/out" 2>"$WORK/err"
rc=$?
[ "$rc" = 0 ] || fail "--help: exit code $rc; $(cat "$WORK/err")"
for name in pulsador ritmo sostener rebote esc melodias carpeta-voz lengua; do
  grep -q -- "--$name=VALUE" "$WORK/out" || fail "--help does not name $name: $(cat "$WORK/out")"
done
[ ! -s "$WORK/err" ] || fail "--help complained: $(cat "$WORK/err")"

mkdir -p "$WORK/cuerpo"
printf '# for Lucía\npulsador=1\nritmo=9\ncolor=rojo\n' >"$WORK/cuerpo/ajustes"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$WORK" \
  timeout 10 "$CUERPO" --esc=quizas --rebote=0.5 --lengua fr >"$WORK/out" 2>"$WORK/err"
rc=$?
[ "$rc" = 1 ] || fail "bad choices: exit code $rc (the missing display ends the game with 1)"
expected="cuerpo: $WORK/cuerpo/ajustes line 3: ritmo=\"9\" is not 1 to 5 seconds a band stays lit (2.5 or 2,5 too); it stays 2
cuerpo: $WORK/cuerpo/ajustes line 4: \"color\" is not a setting; settings are pulsador, ritmo, sostener, rebote, esc, melodias, carpeta-voz, lengua
cuerpo: --esc: esc=\"quizas\" is not si (Esc leaves a game) or no (Esc is kept from the child); it stays si
cuerpo: --lengua: lengua=\"fr\" is not es (Spanish), ca (Catalan), gl (Galician), eu (Basque), en (English) or sistema (the computer's language where it is one of these, else es); it stays es"
ours=$(grep '^cuerpo: ' "$WORK/err" | grep -v 'no display')
[ "$ours" = "$expected" ] || fail "the lines differ: $(cat "$WORK/err")"
grep -q '^cuerpo: no display' "$WORK/err" || fail "the game did not go on: $(cat "$WORK/err")"
echo "$ours"
echo PASS
