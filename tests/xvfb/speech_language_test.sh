#!/bin/bash
# The desktop's speech in each language, through the real speech-dispatcher
# and espeak-ng (a private session as in speech_test.sh): with --lengua ca,
# eu and en the first question reaches the server in that language's words,
# the output module is told that language and no other for every line, and
# it is heard; with --lengua gl (espeak-ng has no Galician voice, nor the
# game a voice of its own for it) the server is asked for its voices, none
# of them Galician, and gets no line at all: no Spanish voice says it, and
# the game plays on in silence after one line on standard error.
#   speech_language_test.sh CUERPO SPEECH_BUILT
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/../robust/window_lib.sh"
source "$(dirname "$0")/speech_lib.sh"
CUERPO=$1
start_speech_session "$2"
configure_speech espeak-ng

# The languages spoken, and the first question in each.
spoken=("ca|Què li falta al ninot?" "eu|Zer falta zaio panpinari?" "en|What is the doll missing?")

# The languages the output module was told, one a line (every SET the
# server sends it before a line names one).
module_languages() { sed -n 's/^language=//p' "$(speech_log)" | sort -u | tr '\n' ' '; }

for run in "${spoken[@]}"; do
  code=${run%%|*} question=${run#*|}
  rm -f "$WORK/trace"
  CUERPO_TRACE=$WORK/trace start_app "cuerpo-$code" "$CUERPO" --lengua "$code"
  wait_line "$WORK/trace" "say $Q1" 20 || fail "$code: the game never asked its first question"
  wait_line "$(speech_log)" "Queueing message |$question|" 20 ||
    fail "$code: the server never got '$question': $(queued | tail -n 2)"
  heard_from=$(sound_now)
  sleep 1.5
  level=$(loudness "$heard_from" "$(sound_now)")
  awk -v l="${level:-0}" 'BEGIN { exit !(l > 0.01) }' || fail "$code: the question was not heard (RMS $level)"
  told=$(module_languages)
  [ "$told" = "$code " ] || fail "$code: the output module was told the languages '$told'"
  got=$(queued | tr '\n' '/')
  [ "$got" = "$question/" ] || fail "$code: the server got '$got'"
  ! grep -q "clip " "$WORK/trace" || fail "$code: the game's own voice played beside the server's"
  escape_to_the_end "$code"
  [ ! -s "$WORK/cuerpo-$code.err" ] || fail "$code: standard error: $(cat "$WORK/cuerpo-$code.err")"
  echo "ok  $code: the server got '$got', the module was told '$told', heard at RMS $level"
  stop_speech_server
done

# Galician: the server answers, but lists no Galician voice; it would say a
# line in its default (Spanish or English) voice if it were sent one.
rm -f "$WORK/trace"
CUERPO_TRACE=$WORK/trace start_app cuerpo-gl "$CUERPO" --lengua gl
wait_line "$WORK/trace" "say $Q1" 20 || fail "gl: the game never asked its first question"
xdotool key "$(wrong_digit "$(missing_digit)")"  # the question again, after the buzz
wait_line "$WORK/trace" "picture mal.pcx" 10 || fail "gl: the wrong answer was not taken"
sleep 3
[ -z "$(queued)" ] || fail "gl: the server got '$(queued | tr '\n' '/')'"
wait_line "$(speech_log)" "LIST SYNTHESIS_VOICES" 20 || fail "gl: the voices were never asked for"
grep -q "LANGUAGE gl" "$(speech_log)" || fail "gl: the language was never set"
! grep -q "clip " "$WORK/trace" || fail "gl: a clip played: $(grep 'clip ' "$WORK/trace" | head -n 2)"
escape_to_the_end gl
[ "$(wc -l <"$WORK/cuerpo-gl.err")" = 1 ] || fail "gl: not one line on standard error: $(cat "$WORK/cuerpo-gl.err")"
grep -q "no Galician voice" "$WORK/cuerpo-gl.err" || fail "gl: stderr: $(cat "$WORK/cuerpo-gl.err")"
echo "ok  gl: nothing sent to the server, no clip; $(cat "$WORK/cuerpo-gl.err")"
echo PASS
