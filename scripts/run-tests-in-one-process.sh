#!/usr/bin/env bash
# run-tests-in-one-process.sh BUILD_DIR [JOBS]: runs every test executable of the build directly,
# all its tests in one process and in a shuffled order, several executables at a time. ctest runs
# each suite, or a few small ones in their file order, in a process of their own (each in-play run
# too), which hides whatever a suite leaves
# behind for the next one (a singleton, a tracked block, a global setting); this run finds it. The seed is printed; rerun one
# order with SEED=n, or the file order with SEED=fixed.
# The in-play runs start the game program, a process of its own, and are left to ctest.
set -euo pipefail
build=${1:?usage: run-tests-in-one-process.sh BUILD_DIR [JOBS]}
jobs=${2:-$(nproc)}
build=$(cd "$build" && pwd)
seed=${SEED:-$((RANDOM % 99999 + 1))}
# Suites that run the game program (the in-play runs and their window twins) or its tools.
in_play='*Run.*:*RunTest.*:*Run/*:*InPlay*:DevRunCamera.*'
# Programs whose tests still leave state behind for the next one run only under ctest until that is
# mended; the list only shrinks (ONE_PROCESS_ALL=1 runs them here too, to work on them). None is
# left: every program passes here.
pending=''
order=(--gtest_shuffle "--gtest_random_seed=$seed")
[[ $seed == fixed ]] && order=()
echo "one process: seed $seed (SEED=$seed reruns this order)"

export EGL_PLATFORM=surfaceless LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_one() {
  local program=$1 log="$logs/$(basename "$1").log"
  # The tests read their working files beside the test programs, as under ctest.
  if (cd "$(dirname "$program")" && timeout 900 "$program" "${order[@]}" "--gtest_filter=-$in_play" --gtest_brief=1) >"$log" 2>&1; then
    echo "one process: $(basename "$program") passed"
  else
    echo "one process: $(basename "$program") FAILED (seed $seed):"
    grep -E '^\[  FAILED  \]|Failure|error:|Sanitizer' "$log" | head -40
    tail -5 "$log"
    return 1
  fi
}
export -f run_one
export logs seed in_play
export ORDER="${order[*]}"
failed=0
programs=$(find "$build/tests" -maxdepth 1 -name '*_tests' -type f -perm -u+x | sort)
if [[ ${ONE_PROCESS_ALL:-0} != 1 ]]; then
  for name in $pending; do
    programs=$(printf '%s\n' $programs | grep -v "/$name\$" || true)
    echo "one process: $name runs under ctest only (its tests still leave state behind)"
  done
fi
[[ -n $programs ]] || { echo "one process: no test programs under $build/tests" >&2; exit 1; }
printf '%s\n' $programs | xargs -P "$jobs" -I{} bash -c 'order=($ORDER); run_one "$1"' _ {} || failed=1
exit $failed
