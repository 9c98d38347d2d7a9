#!/usr/bin/env bash
# Builds and runs every test twice: a normal build and an address+undefined sanitizer build; runs the
# tests labelled "threads" under the thread sanitizer; then runs the fuzz targets within one time
# budget when clang is there. Prints the wall time of each stage. Exits non-zero when anything fails.
#   JOBS=n          parallel jobs (default: the number of processors)
#   FUZZ_SECONDS=n  the whole fuzz stage's budget, split over the targets (default 300)
set -euo pipefail
cd "$(dirname "$0")"

jobs=${JOBS:-$(nproc)}
fuzz_budget=${FUZZ_SECONDS:-300}
export CTEST_OUTPUT_ON_FAILURE=1

stage_names=()
stage_seconds=()
run_started=$SECONDS

# stage NAME COMMAND...: runs the command as one stage and keeps its wall time.
stage() {
  local name=$1; shift
  echo "== $name"
  local started=$SECONDS
  "$@"
  local took=$((SECONDS - started))
  stage_names+=("$name")
  stage_seconds+=("$took")
  printf '== %s: %dm%02ds\n' "$name" $((took / 60)) $((took % 60))
}

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "build/$dir" -G Ninja "$@" >/dev/null
  cmake --build "build/$dir" -j "$jobs"
}

# The sanitizer and fuzz builds only have to find faults: they build in unity batches with
# little debug information (cmake/Kestrane.cmake).
sanitizer_build=(-DKESTRANE_FAST_CHECK_BUILD=ON -DKESTRANE_BENCH=OFF)

normal_build() { configure_and_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo; }
normal_tests() { ctest --test-dir build/normal -j "$jobs" --timeout 300; }

asan_build() {
  configure_and_build asan -DCMAKE_BUILD_TYPE=Debug -DKESTRANE_SANITIZE=ON "${sanitizer_build[@]}"
}
# The leak checker's tracking of dynamic thread-local blocks misreads one of Mesa's and crashes at
# exit in some GL tests; without it thread-local memory is still scanned as the static TLS is.
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan -j "$jobs" --timeout 600
}

# Only the test programs that hold tests labelled "threads" are built (target label_threads).
tsan_build() {
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_TSAN=ON "${sanitizer_build[@]}" >/dev/null
  cmake --build build/tsan -j "$jobs" --target label_threads
}
tsan_tests() {
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build/tsan -j "$jobs" --timeout 600 -L threads
}

fuzz_build() {
  CC=clang CXX=clang++ configure_and_build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_FUZZ=ON "${sanitizer_build[@]}"
}
fuzz_run() {
  shopt -s nullglob
  local targets=()
  for target in build/fuzz/tests/fuzz/fuzz_*; do
    [[ -x "$target" ]] && targets+=("$target")
  done
  [[ ${#targets[@]} -eq 0 ]] && return 0
  # The targets run side by side, jobs at a time, in as many rounds as that takes; each gets an
  # equal share of the budget in its round, so the stage lasts about the budget.
  local rounds=$(( (${#targets[@]} + jobs - 1) / jobs ))
  local each=$(( fuzz_budget / rounds ))
  (( each < 1 )) && each=1
  echo "fuzz: ${#targets[@]} targets, ${each} s each, ${jobs} at a time"
  printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} scripts/fuzz-one.sh {} "$each"
}

stage "dependencies" scripts/deps.sh
stage "normal build" normal_build
stage "normal tests" normal_tests
stage "layering" scripts/check-layers.sh build/normal
stage "address+undefined sanitizer build" asan_build
stage "address+undefined sanitizer tests" asan_tests
stage "thread sanitizer build" tsan_build
stage "thread sanitizer tests (label threads)" tsan_tests
if command -v clang++ >/dev/null 2>&1; then
  stage "fuzz build" fuzz_build
  stage "fuzz targets (${fuzz_budget} s in all)" fuzz_run
fi

echo "== stage times"
for i in "${!stage_names[@]}"; do
  printf '  %-45s %3dm%02ds\n' "${stage_names[$i]}" $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60))
done
total=$((SECONDS - run_started))
printf '  %-45s %3dm%02ds\n' "total" $((total / 60)) $((total % 60))
echo "== all tests passed"
