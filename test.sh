#!/usr/bin/env bash
# Builds and runs every test twice: a normal build and an address+undefined sanitizer build (clang,
# which also builds the fuzz targets); runs the tests labelled "threads" under the thread sanitizer;
# then runs the fuzz targets within one time budget. Every build treats a compiler warning as an error, and every header
# must compile on its own. Prints the wall time of each stage and the processor count. Exits
# non-zero when anything fails, and when the run left a file in the checkout that git would see.
# After the stage times it prints the ten slowest tests of each test stage, so the next long pole
# shows itself (no test should take more than 30 s in the normal build, 60 s under the sanitizers).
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

# What git sees in the checkout before the run, so the end can tell what the run wrote into it.
in_git=false
status_before=""
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=true
$in_git && status_before=$(git status --porcelain --untracked-files=all)

# The builds take several gigabytes; each stage's line says what is left, so a full disk shows where.
disk_free() { df -Ph . | awk 'NR == 2 { print $4 }'; }
echo "== $(disk_free) free on disk"

# stage NAME COMMAND...: runs the command as one stage and keeps its wall time.
current_stage=""
stage() {
  local name=$1; shift
  current_stage=$name
  echo "== $name"
  local started=$SECONDS
  "$@"
  local took=$((SECONDS - started))
  stage_names+=("$name")
  stage_seconds+=("$took")
  printf '== %s: %dm%02ds (%s free on disk)\n' "$name" $((took / 60)) $((took % 60)) "$(disk_free)"
}

# stage_beside NAME COMMAND...: starts the command as a stage in the background, its output kept
# until stage_joined prints it; the stages after it run meanwhile. For stages beside one whose
# length is a time budget (the fuzz stage), so their work does not lengthen the run. Its time is
# its own wall time.
beside_names=()
beside_pids=()
beside_logs=()
# A run that stops on a failed stage still waits for those beside it, so nothing runs on after it.
trap 'for pid in "${beside_pids[@]}"; do wait "$pid" 2>/dev/null; done; true' EXIT
stage_beside() {
  local name=$1; shift
  local log
  log=$(mktemp)
  echo "== $name (beside the next stages)"
  ( started=$SECONDS; set +e; "$@" >"$log" 2>&1; code=$?; echo $((SECONDS - started)) >"$log.took"; exit $code ) &
  beside_names+=("$name")
  beside_pids+=("$!")
  beside_logs+=("$log")
}
# stage_joined: waits for every stage_beside stage, prints its output and time, and fails the run
# when one failed.
stage_joined() {
  local failed=0 i code took outcome
  for i in "${!beside_pids[@]}"; do
    code=0
    wait "${beside_pids[$i]}" || code=$?
    outcome=""
    if ((code != 0)); then failed=1; outcome=", failed"; fi
    echo "== ${beside_names[$i]} (ran beside the stages before this line)"
    cat "${beside_logs[$i]}"
    took=$(cat "${beside_logs[$i]}.took" 2>/dev/null || echo 0)
    rm -f "${beside_logs[$i]}" "${beside_logs[$i]}.took"
    stage_names+=("${beside_names[$i]} (beside)")
    stage_seconds+=("$took")
    printf '== %s: %dm%02ds%s\n' "${beside_names[$i]}" $((took / 60)) $((took % 60)) "$outcome"
  done
  beside_pids=()
  return $failed
}

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "build/$dir" -G Ninja "$@" >/dev/null
  cmake --build "build/$dir" -j "$jobs"
}

# Every build here only has to find faults: line tables are all the debug information it needs
# (cmake/Kestrane.cmake), and a warning stops it. The sanitizer and fuzz builds leave the benchmarks
# out; the normal build compiles them.
check_build=(-DKESTRANE_FAST_CHECK_BUILD=ON -DKESTRANE_WERROR=ON)
sanitizer_build=("${check_build[@]}" -DKESTRANE_BENCH=OFF)

# The normal build is ./run.sh's Release configuration (-O3, where GCC gives warnings such as
# -Wrestrict that -O2 does not) with line tables and warnings as errors, so one build shows that
# ./run.sh prints no compiler warning and runs every test on the game as it ships.
normal_build() { configure_and_build normal -DCMAKE_BUILD_TYPE=Release "${check_build[@]}"; }
# The builds compile in unity batches, which hide a header that leans on its includer; this compiles
# each header alone.
headers_alone() { scripts/check-headers.py build/normal "$jobs"; }
# ctest_logged DIR ARGS...: ctest over build/DIR; its output is kept for the slowest-test lines.
test_stage_names=()
test_stage_logs=()
# test_log_of DIR: where ctest_logged keeps a stage's output; a stage run beside the others names
# its log before it starts, since what its own process notes is lost with it.
test_log_of() { echo "build/$1/ctest-output.log"; }
ctest_logged() {
  local dir=$1; shift
  local log
  log=$(test_log_of "$dir")
  test_stage_names+=("${current_stage}")
  test_stage_logs+=("$log")
  ctest --test-dir "build/$dir" -j "$jobs" "$@" 2>&1 | tee "$log"
}
normal_tests() { ctest_logged normal --timeout 300; }

# One clang build serves the sanitizer tests and the fuzz targets: its libraries carry libFuzzer's
# coverage (the tests run about a seventh slower) and are compiled once instead of twice. A build
# folder an older gcc configuration left is made again.
asan_build() {
  if [[ -f build/asan/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' build/asan/CMakeCache.txt; then
    rm -rf build/asan
  fi
  CC=clang CXX=clang++ configure_and_build asan -DCMAKE_BUILD_TYPE=Debug -DKESTRANE_SANITIZE=ON -DKESTRANE_FUZZ=ON \
    "${sanitizer_build[@]}"
}
# Tests kept to the normal stage, each with its reason (a ctest -E pattern):
# - DocumentedExamples/DocumentedGameRun: each runs a command line of the documentation as a reader
#   types it, to show that its options and files still work as written. What they show (the crate,
#   the walk, the stroll, the reactions, the menus, the car, the engine sound) has in-play runs of
#   its own that run here, so under the sanitizers they would check the same code a second time, at
#   the price of the longest runs of the stage (the stroll and the reactions, some 2,800 frames each).
asan_normal_only='^DocumentedExamples/DocumentedGameRun\.'
# The leak checker's tracking of dynamic thread-local blocks misreads one of Mesa's and crashes at
# exit in some GL tests; without it thread-local memory is still scanned as the static TLS is.
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest_logged asan --timeout 600 -E "$asan_normal_only"
}

# Only the test programs that hold tests labelled "threads" are built (target label_threads).
tsan_build() {
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_TSAN=ON "${sanitizer_build[@]}" >/dev/null
  cmake --build build/tsan -j "$jobs" --target label_threads
}
tsan_tests() {
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest_logged tsan --timeout 600 -L threads
}

fuzz_run() {
  shopt -s nullglob
  local targets=()
  for target in build/asan/tests/fuzz/fuzz_*; do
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
stage "headers on their own" headers_alone
stage "address+undefined sanitizer build" asan_build
stage "address+undefined sanitizer tests" asan_tests
# The fuzz stage lasts its time budget however busy the processors are, so the thread sanitizer's
# build and tests and the one-process run go beside it: together they take less than the budget,
# and the fuzz targets still run for all of it.
tsan_stage() { tsan_build && tsan_tests; }
test_stage_names+=("thread sanitizer tests (label threads)")
test_stage_logs+=("$(test_log_of tsan)")
rm -f "$(test_log_of tsan)"
stage_beside "thread sanitizer build and tests (label threads)" tsan_stage
stage_beside "tests in one process (shuffled)" scripts/run-tests-in-one-process.sh build/normal "$jobs"
stage "fuzz targets (${fuzz_budget} s in all)" fuzz_run
stage_joined

echo "== stage times"
for i in "${!stage_names[@]}"; do
  printf '  %-45s %3dm%02ds\n' "${stage_names[$i]}" $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60))
done
total=$((SECONDS - run_started))
printf '  %-45s %3dm%02ds\n' "total" $((total / 60)) $((total % 60))
echo "  $(nproc) processors, $jobs jobs"
# The seconds ctest printed for each test of a stage, slowest first.
for i in "${!test_stage_names[@]}"; do
  echo "== ten slowest tests: ${test_stage_names[$i]}"
  sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec$/\2 \1/p' "${test_stage_logs[$i]}" |
    sort -rn | awk 'NR <= 10 { printf "  %8.2f s  %s\n", $1, $2 }'
done
# CI allows 90 minutes with a cold compiler cache on 8 cores; half of it is the mark to act on.
if ((total > 45 * 60)); then
  echo "== warning: the run took more than 45 minutes; the builds or the fuzz budget need cutting"
fi

# Tests write under build/ only (their working folder there, or a temporary folder).
if $in_git; then
  written=$(comm -13 <(echo "$status_before" | sort) <(git status --porcelain --untracked-files=all | sort))
  if [[ -n "$written" ]]; then
    echo "== the run wrote into the checkout (outside build/):"
    echo "$written"
    exit 1
  fi
fi
echo "== all tests passed"
