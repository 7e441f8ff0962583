#!/bin/bash
# A whole run of the three games in the real window with the real
# speech-dispatcher (espeak-ng, a private session as in speech_test.sh):
# every line the game says reaches the server, in order, and nothing else
# does: game 1's question and the part of each of its 14 pictures, game 2's
# question and each part placed, then at each of game 3's six arrows the
# question and the part. Game 3 is answered by trying the digits in turn;
# after a wrong answer the question is said again, once its picture is
# painted over, and nothing else.
#   speech_whole_run_test.sh CUERPO SPEECH_BUILT
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/../robust/window_lib.sh"
source "$(dirname "$0")/speech_lib.sh"
CUERPO=$1
start_speech_session "$2"

WANT=()

count_of() { grep -c -- "$1" "$WORK/trace"; }

# say_after KEY LINE: presses KEY until the game says LINE once more.
say_after() {
  press_until "$1" "say $2\$" $(($(count_of "say $2\$") + 1))
  WANT+=("$2")
}

# waits until the trace holds COUNT lines matching PATTERN.
wait_count() {
  local pattern=$1 count=$2 seconds=$3 i
  for i in $(seq $((seconds * 20))); do
    (($(count_of "$pattern") >= count)) && return 0
    sleep 0.05
  done
  fail "no $count× '$pattern' within $seconds s: $(grep -E 'say|picture' "$WORK/trace" | tail -n 6)"
}

configure_speech espeak-ng
CUERPO_TRACE=$WORK/trace start_app cuerpo "$CUERPO"
wait_line "$WORK/trace" "say $Q1" 20 || fail "the game never asked its first question"
WANT+=("$Q1")

# Game 1: the missing part of each picture, once the picture is up.
for turn in $(seq 14); do
  wait_count "picture sin" "$turn" 10
  digit=$(missing_digit)
  say_after "$digit" "${PART_SAID[digit]}"
done

# Game 2: the parts in the palette's order.
wait_count "say $Q2\$" 1 30
WANT+=("$Q2")
for digit in $(seq 6); do say_after "$digit" "${PART_SAID[digit]}"; done

# Game 3: each arrow's part, found by trying the digits not found yet.
found=()
for arrow in $(seq 6); do
  wait_count "say $Q3\$" "$arrow" 30
  WANT+=("$Q3")
  for digit in $(seq 6); do
    [[ " ${found[*]} " == *" $digit "* ]] && continue
    right=$(count_of "picture bien.pcx") wrong=$(count_of "picture mal.pcx")
    press_until "$digit" "picture \(bien\|mal\).pcx" $((right + wrong + 1))
    if (($(count_of "picture bien.pcx") > right)); then
      wait_count "say ${PART_SAID[digit]}\$" $(($(count_of "say ${PART_SAID[digit]}\$") + 1)) 5
      WANT+=("${PART_SAID[digit]}")
      found+=("$digit")
      break
    fi
    # The buzz and the pause, then the question again.
    wait_count "say $Q3\$" $(($(count_of "say $Q3\$") + 1)) 5
    WANT+=("$Q3")
    sleep 0.6
  done
done

wait_app "$APP_PID" 60 || fail "the run did not end after the third game"
[ "$APP_RC" = 0 ] || fail "exit code $APP_RC, want 0"
sleep 0.5
want=$(printf '%s/' "${WANT[@]}")
said=$(sed -n 's/^[0-9]* say \(.\+\)$/\1/p' "$WORK/trace" | tr '\n' '/')
[ "$said" = "$want" ] || fail "the game said '$said', want '$want'"
got=$(queued | tr '\n' '/')
[ "$got" = "$want" ] || fail "the server got '$got', want '$want'"
[ ! -s "$WORK/cuerpo.err" ] || fail "the game wrote to standard error: $(cat "$WORK/cuerpo.err")"
echo "a whole run: the server got all ${#WANT[@]} lines in order"
echo PASS
