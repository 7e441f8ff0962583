#!/usr/bin/env bash
# Fuzzes the PCX decoder and the voice pack reader for a bounded time each:
# builds the libFuzzer targets with clang in their own build folder, seeds
# each corpus (the generated pictures and the hand-made PCX files; small
# whole and broken voice packs), and runs them one after the other.
#
#   scripts/fuzz.sh [seconds] [pcx|voice_pack]...   default 60 s, both targets
#
# Environment: CUERPO_FUZZ_BUILD (default build-fuzz), CUERPO_FUZZ_JOBS
# (parallel fuzzing processes, default 1). Prints a line of figures per
# target: executions, seconds, findings. Exits non-zero on any finding; the
# crashing input is kept in the build folder's findings/TARGET/ for a
# regression fixture.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(pcx voice_pack)
build=${CUERPO_FUZZ_BUILD:-$top/build-fuzz}
jobs=${CUERPO_FUZZ_JOBS:-1}

for target in "${targets[@]}"; do
  case $target in
    pcx | voice_pack) ;;
    *)
      echo "fuzz: no target called $target (pcx, voice_pack)" >&2
      exit 2
      ;;
  esac
done

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (apt-get install clang libclang-rt-14-dev)" >&2
  exit 77
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUERPO_FUZZ=ON -DCUERPO_TESTS=OFF >/dev/null
build_targets=()
for target in "${targets[@]}"; do
  case $target in
    pcx) build_targets+=(cuerpo_pcx_fuzzer cuerpo_pcx_seeds cuerpo_pictures) ;;
    voice_pack) build_targets+=(cuerpo_voice_pack_fuzzer cuerpo_voice_pack_seeds) ;;
  esac
done
cmake --build "$build" --target "${build_targets[@]}" -j "$(nproc)" \
  >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log" >&2
  exit 1
}

# seed TARGET SEEDS: writes the target's seed corpus into SEEDS.
seed() {
  case $1 in
    pcx)
      cp "$build"/pictures/*.pcx "$2"/
      "$build/fuzz/cuerpo_pcx_seeds" "$2"
      ;;
    voice_pack) "$build/fuzz/cuerpo_voice_pack_seeds" "$2" ;;
  esac
}

# fuzz TARGET: runs the target's fuzzer for $seconds; prints its figures
# and returns non-zero on a finding.
fuzz() {
  local target=$1 fuzzer max_len dict=()
  local seeds=$build/fuzz-seeds/$target corpus=$build/fuzz-corpus/$target
  local findings=$build/findings/$target log=$build/fuzz-last-$target.log
  case $target in
    # The largest generated picture is some tens of kilobytes; inputs up to
    # 64 KiB let mutations keep whole pictures.
    pcx) fuzzer=cuerpo_pcx_fuzzer max_len=65536 ;;
    # The seed packs are a few kilobytes; the dictionary holds the words
    # of the ZIP records, voz.json and the WAV chunks.
    voice_pack)
      fuzzer=cuerpo_voice_pack_fuzzer max_len=16384
      dict=(-dict="$top/fuzz/voice_pack.dict")
      ;;
  esac
  mkdir -p "$seeds" "$corpus" "$findings"
  # Findings of earlier runs stay in findings/; only this run's are counted.
  touch "$build/fuzz-run-start-$target"
  seed "$target" "$seeds"
  local fuzz_args=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
    -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}")
  local status=0
  if ((jobs > 1)); then
    (cd "$build" && "$build/fuzz/$fuzzer" "${fuzz_args[@]}" -fork="$jobs" "$corpus" "$seeds") \
      >"$log" 2>&1 || status=$?
  else
    "$build/fuzz/$fuzzer" "${fuzz_args[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  fi

  # Figures: a single process prints stat::number_of_executed_units; with
  # -fork the last status line "#N: ..." counts the workers' executions.
  local execs took crashes
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' |
    tail -n1 || true)
  if [[ -z "$execs" ]]; then
    execs=$(grep -o '^#[0-9]*' "$log" | tr -d '#' | sort -n | tail -n1 || true)
  fi
  took=$(grep -o 'time: [0-9]*s' "$log" | tail -n1 | grep -o '[0-9]*' || true)
  crashes=$(find "$findings" -type f -newer "$build/fuzz-run-start-$target" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "fuzz $target: ${execs:-0} executions in ${took:-$seconds} s (asked for ${seconds} s)," \
    "corpus $(ls "$corpus" | wc -l) files, findings ${crashes} (in $findings), exit ${status}"
  if ((status != 0)); then
    grep -E 'ERROR|SUMMARY|fuzzer' "$log" | head -n 20 >&2 || true
    return 1
  fi
}

failed=0
for target in "${targets[@]}"; do
  fuzz "$target" || failed=1
done
exit "$failed"
