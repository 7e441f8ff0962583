#!/usr/bin/env bash
# Everything that shows that nothing a child, a parent or a broken file
# does can crash the game, in one command, with the figures at the end:
#
#   scripts/robustness.sh [fuzz-seconds]      default 1800 (half an hour)
#
# 1. broken pictures and the decoder's findings on the script host;
# 2. the soak: CUERPO_SOAK_RUNS whole runs by random children (20000);
# 3. broken pictures in the real window (Xvfb);
# 4. faults of the machine, long form: no sound device, the sound server
#    lost mid-jingle (and whether the sound comes back), the window closed,
#    SIGTERM and Ctrl+C in a pause, a jingle and a tune, no display, the X
#    server gone;
# 5. a whole real run under Valgrind;
# 6. the whole test suite under AddressSanitizer, UndefinedBehaviorSanitizer
#    and LeakSanitizer;
# 7. fuzzing the PCX decoder and the voice pack reader, each for
#    fuzz-seconds (CUERPO_FUZZ_JOBS processes, half the cores).
#
# Build folders: build-robust (plain), build-robust/asan, build-fuzz. The
# short forms run in CI through ctest (label "robust").
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=${1:-1800}
build=$top/build-robust
jobs=$(nproc)
export CUERPO_SOAK_RUNS=${CUERPO_SOAK_RUNS:-20000}
export CUERPO_FUZZ_JOBS=${CUERPO_FUZZ_JOBS:-$(((jobs + 1) / 2))}
logs=$build/robustness-logs

"$top/scripts/setup.sh" test
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
  cmake --build "$build" -j "$jobs" >/dev/null || {
  echo "the build failed" >&2
  exit 1
}
mkdir -p "$logs"

results=()
# step NAME LOG COMMAND...: runs a step, keeps its output, notes its result.
step() {
  local name=$1 log=$logs/$2
  shift 2
  echo "== $name"
  "$@" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  case $status in
    0) results+=("PASS  $name") ;;
    77) results+=("SKIP  $name") ;;
    *) results+=("FAIL  $name (exit $status, log $log)") ;;
  esac
}

tests=$build/tests/robust/cuerpo_robust_tests
step "Broken pictures and decoder findings (script host)" pictures.log \
  "$tests" --gtest_filter=-Soak.*
step "Soak: $CUERPO_SOAK_RUNS runs" soak.log "$tests" --gtest_filter=Soak.*
step "Broken pictures in the real window" window-pictures.log \
  bash "$top/tests/robust/bad_pictures_window_test.sh" "$build/cuerpo" \
  "$build/tests/robust/cuerpo_robust_window_tool" "$build/pictures"
step "Faults of the machine (long form)" faults.log \
  bash "$top/tests/robust/machine_faults_test.sh" "$build/cuerpo" long
step "A whole real run under Valgrind" valgrind.log \
  bash "$top/tests/robust/valgrind_run_test.sh" "$build/cuerpo"

sanitized() {
  cmake -S "$top" -B "$build/asan" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCUERPO_SANITIZE=ON \
    >/dev/null && cmake --build "$build/asan" -j "$jobs" >/dev/null || return 1
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$build/asan" --output-on-failure -j "$jobs"
}
step "The whole test suite under ASan, UBSan and LSan" sanitizers.log sanitized
step "Fuzzing the PCX decoder and the voice pack reader, $fuzz_seconds s each" fuzz.log "$top/scripts/fuzz.sh" "$fuzz_seconds"

echo
echo "== Figures"
grep -h '^\[ soak \]' "$logs/soak.log"
grep -h -E '^(no sound|sound device|sound back|close|SIGTERM|SIGINT|no display|X server)' \
  "$logs/faults.log"
grep -h '^valgrind:' "$logs/valgrind.log"
grep -h -E 'tests passed|tests failed' "$logs/sanitizers.log"
grep -h '^fuzz [a-z_]*:' "$logs/fuzz.log"
echo
printf '%s\n' "${results[@]}"
for r in "${results[@]}"; do [[ $r == FAIL* ]] && exit 1; done
exit 0
