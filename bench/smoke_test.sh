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

# First tones: a key after 1.2 s of silence, a click after 10 s heard too
# late, the game alone after 10 s never heard and after 1 s in time; the
# first tone of the trace and a note right after another are no first tones.
first=$("$bench/cuerpo_bench_trace" first-tones "$fixtures/first_tones.trace" "$fixtures/first_tones.onsets" "a test")
expect "first tone, a click" \
  "first tone after a rest of 10 s, asked by a click (a test): 13.00 ms | goal: every tone under 12 ms | NOT MET" \
  "$(sed -n 1p <<<"$first")"
expect "first tone, a key" \
  "first tone after a rest of 1 s, asked by a key (a test): 2.00 ms | goal: every tone under 12 ms | met" \
  "$(sed -n 2p <<<"$first")"
expect "first tone, the game alone" \
  "first tone after a rest of 1 s, asked by the game alone (a test): 4.00 ms | goal: every tone under 12 ms | met" \
  "$(sed -n 3p <<<"$first")"
expect "first tone, not heard" \
  "first tone after a rest of 10 s, asked by the game alone (a test): 1 not heard | goal: every tone under 12 ms | NOT MET" \
  "$(sed -n 4p <<<"$first")"
expect "first tones, only these" "4" "$(wc -l <<<"$first")"
expect "first tone, the floor" \
  "first tone through an always-open stream, the server's own floor (a test): 3 tones, median 4.00 ms, worst 13.00 ms, 1 not heard | info" \
  "$("$bench/cuerpo_bench_trace" first-tones "$fixtures/first_tones.trace" "$fixtures/first_tones.onsets" "a test" floor)"

expect "start-up" \
  "start-up, exec to the first frame showing muneco0.pcx: 2 starts, median 95.00 ms, worst 140.00 ms | goal: median under 150 ms | met" \
  "$("$bench/cuerpo_bench_trace" startup "$fixtures/stamps" "$fixtures/start1.trace" "$fixtures/start2.trace")"

memory=$("$bench/cuerpo_bench_scripted_run" "$pictures")
[[ "$memory" =~ ^memory,\ peak\ resident\ size\ of\ a\ whole\ scripted\ run.*exit\ code\ 0\ \|\ goal:\ under\ 40\ MB.*\|\ met$ ]] ||
  { echo "FAIL: scripted run: $memory" >&2; status=1; }

[ "$status" = 0 ] && echo "PASS"
exit "$status"
