#!/usr/bin/env bash
# fuzz-one.sh TARGET SECONDS: runs one libFuzzer target for SECONDS over its corpus (kept in
# corpus/<name> of the target's build folder, where its build writes seeds too) and its seeds
# (tests/fuzz/seeds/<name>); crashing and slow inputs go to artifacts/ of the build folder, and an
# input running past 60 s counts as a hang. On a failure it shows the end of the target's log and
# exits non-zero.
set -uo pipefail
target=$1
seconds=$2
name=$(basename "$target")
root=$(cd "$(dirname "$0")/.." && pwd)
# The target lies in <build>/tests/fuzz/.
build=$(cd "$(dirname "$target")/../.." && pwd)
corpus="$build/corpus/$name"
log="$build/fuzz-logs/$name.log"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts" "$build/fuzz-logs"
seeds=()
[[ -d "$root/tests/fuzz/seeds/$name" ]] && seeds=("$root/tests/fuzz/seeds/$name")
if "$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=0 -artifact_prefix="$artifacts/$name-" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1; then
  echo "fuzz: $name passed"
  exit 0
fi
tail -50 "$log"
echo "fuzz: $name failed"
exit 1
