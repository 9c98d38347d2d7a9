#!/usr/bin/env bash
# Builds and runs every test twice: a normal build and an address+undefined sanitizer build; runs the
# tests that use threads under the thread sanitizer; then runs each fuzz target briefly when clang is
# there. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "build/$dir" -G Ninja "$@" >/dev/null
  cmake --build "build/$dir" -j "$jobs"
}

echo "== normal build"
configure_and_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/normal -j "$jobs" --timeout 300

echo "== address+undefined sanitizer build"
configure_and_build asan -DCMAKE_BUILD_TYPE=Debug -DKESTRANE_SANITIZE=ON -DKESTRANE_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan -j "$jobs" --timeout 600

echo "== thread sanitizer build (the tests that run threads)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_TSAN=ON -DKESTRANE_BENCH=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target memory_tests brix_tests lumora_core_tests aurix_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build/tsan -j "$jobs" --timeout 600 -L 'memory|brix'
ctest --test-dir build/tsan -j "$jobs" --timeout 600 -L lumora_core -R 'Async|Thread'
ctest --test-dir build/tsan -j "$jobs" --timeout 600 -L aurix -R Thread
unset TSAN_OPTIONS

if command -v clang++ >/dev/null 2>&1; then
  echo "== fuzz targets"
  CC=clang CXX=clang++ configure_and_build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_FUZZ=ON
  shopt -s nullglob
  for target in build/fuzz/tests/fuzz/fuzz_*; do
    [[ -x "$target" ]] || continue
    name=$(basename "$target")
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [[ -d "tests/fuzz/seeds/$name" ]] && seeds=("tests/fuzz/seeds/$name")
    echo "fuzz: $name"
    "$target" -max_total_time="${FUZZ_SECONDS:-15}" -print_final_stats=0 "$corpus" "${seeds[@]}" 2>"build/fuzz/$name.log" \
      || { tail -50 "build/fuzz/$name.log"; echo "fuzz: $name failed"; exit 1; }
  done
fi
echo "== all tests passed"
