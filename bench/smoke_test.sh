#!/bin/bash
# The benchmark's offline programs run and print their figure lines: the
# trace figures from hand-made traces whose answers are known (a pointer
# frame and a wrong answer in between, an overtaken tone, lines of two
# threads out of order), and a whole scripted run.
#   smoke_test.sh BENCH_FOLDER PICTURE_FOLDER FIXTURES
set -u
bench=$1 pictures=$2 fixtures=$3
status=0

expect() {  # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAIL: %s\n  expected: %s\n  got:      %s\n' "$1" "$2" "$3" >&2
    status=1
  fi
}

latency=$("$bench/cuerpo_bench_trace" latency "$fixtures/answers.trace")
expect "click latency" \
  "answer latency, clicks: 2 answers, median 4.50 ms, 99th percentile 6.00 ms, worst 6.00 ms | goal: at least 200, median under 1 ms, 99th percentile under 2 ms | NOT MET" \
  "$(sed -n 1p <<<"$latency")"
expect "key latency" \
  "answer latency, digit keys: 1 answers, median 8.00 ms, 99th percentile 8.00 ms, worst 8.00 ms | goal: at least 200, median under 1 ms, 99th percentile under 2 ms | NOT MET" \
  "$(sed -n 2p <<<"$latency")"
expect "where the latency goes" \
  "answer latency, where it goes (medians): 2.00 ms until the game looks up the answer's picture, 3.00 ms drawing (decoding its pictures), 1.50 ms presenting the frame | info" \
  "$(sed -n 3p <<<"$latency")"

expect "tone timing" \
  "tone timing, SpeakerOn to its first samples leaving the audio callback (a test): 3 tones, median 4.50 ms, worst 5.50 ms | goal: every tone under 12 ms | met" \
  "$("$bench/cuerpo_bench_trace" tones "$fixtures/tones.trace" "a test")"

expect "start-up" \
  "start-up, exec to the first frame showing muneco0.pcx: 2 starts, median 95.00 ms, worst 140.00 ms | goal: median under 150 ms | met" \
  "$("$bench/cuerpo_bench_trace" startup "$fixtures/stamps" "$fixtures/start1.trace" "$fixtures/start2.trace")"

memory=$("$bench/cuerpo_bench_scripted_run" "$pictures")
[[ "$memory" =~ ^memory,\ peak\ resident\ size\ of\ a\ whole\ scripted\ run.*exit\ code\ 0\ \|\ goal:\ under\ 40\ MB.*\|\ met$ ]] ||
  { echo "FAIL: scripted run: $memory" >&2; status=1; }

[ "$status" = 0 ] && echo "PASS"
exit "$status"
