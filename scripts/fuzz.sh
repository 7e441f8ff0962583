#!/usr/bin/env bash
# Fuzzes the PCX decoder for a bounded time: builds the libFuzzer target with
# clang in its own build folder, seeds the corpus with the generated
# pictures and the hand-made files, and runs it.
#
#   scripts/fuzz.sh [seconds]     default 60
#
# Environment: CUERPO_FUZZ_BUILD (default build-fuzz), CUERPO_FUZZ_JOBS
# (parallel fuzzing processes, default 1). Prints the figures at the end:
# executions, seconds, crashes. Exits non-zero on any finding; the crashing
# input is kept in the build folder's findings/ for a regression fixture.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${CUERPO_FUZZ_BUILD:-$top/build-fuzz}
jobs=${CUERPO_FUZZ_JOBS:-1}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (apt-get install clang libclang-rt-14-dev)" >&2
  exit 77
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUERPO_FUZZ=ON -DCUERPO_TESTS=OFF >/dev/null
cmake --build "$build" --target cuerpo_pcx_fuzzer cuerpo_pcx_seeds cuerpo_pictures -j "$(nproc)" \
  >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log" >&2
  exit 1
}

seeds=$build/fuzz-seeds
corpus=$build/fuzz-corpus
findings=$build/findings
mkdir -p "$seeds" "$corpus" "$findings"
# Findings of earlier runs stay in findings/; only this run's are counted.
touch "$build/fuzz-run-start"
cp "$build"/pictures/*.pcx "$seeds"/
"$build/fuzz/cuerpo_pcx_seeds" "$seeds"

# The largest generated picture is some tens of kilobytes; inputs up to
# 64 KiB let mutations keep whole pictures.
log=$build/fuzz-last.log
fuzz_args=(-max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048
  -print_final_stats=1 -artifact_prefix="$findings/")
status=0
if ((jobs > 1)); then
  (cd "$build" && "$build/fuzz/cuerpo_pcx_fuzzer" "${fuzz_args[@]}" -fork="$jobs" \
    "$corpus" "$seeds") >"$log" 2>&1 || status=$?
else
  "$build/fuzz/cuerpo_pcx_fuzzer" "${fuzz_args[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
fi

# Figures: a single process prints stat::number_of_executed_units; with
# -fork the last status line "#N: ..." counts the workers' executions.
execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n1 ||
  true)
if [[ -z "$execs" ]]; then
  execs=$(grep -o '^#[0-9]*' "$log" | tr -d '#' | sort -n | tail -n1 || true)
fi
took=$(grep -o 'time: [0-9]*s' "$log" | tail -n1 | grep -o '[0-9]*' || true)
crashes=$(find "$findings" -type f -newer "$build/fuzz-run-start" \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
  -o -name 'oom-*' \) | wc -l)
echo "fuzz: ${execs:-0} executions in ${took:-$seconds} s (asked for ${seconds} s), corpus $(ls "$corpus" | wc -l) files," \
  "findings ${crashes} (in $findings), exit ${status}"
if ((status != 0)); then
  grep -E 'ERROR|SUMMARY|pcx fuzzer' "$log" | head -n 20 >&2 || true
  exit 1
fi
