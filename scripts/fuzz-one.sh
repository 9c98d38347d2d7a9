#!/usr/bin/env bash
# fuzz-one.sh TARGET SECONDS: runs one libFuzzer target for SECONDS over its corpus (kept in
# build/fuzz/corpus/<name>) and its seeds (tests/fuzz/seeds/<name>); crashing and slow inputs go to
# build/fuzz/artifacts, and an input running past 60 s counts as a hang. On a failure it shows the
# end of the target's log and exits non-zero.
set -uo pipefail
target=$1
seconds=$2
name=$(basename "$target")
root=$(cd "$(dirname "$0")/.." && pwd)
corpus="$root/build/fuzz/corpus/$name"
log="$root/build/fuzz/$name.log"
artifacts="$root/build/fuzz/artifacts"
mkdir -p "$corpus" "$artifacts"
seeds=()
[[ -d "$root/tests/fuzz/seeds/$name" ]] && seeds=("$root/tests/fuzz/seeds/$name")
if "$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=0 -artifact_prefix="$artifacts/$name-" \
    "$corpus" "${seeds[@]}" 2>"$log"; then
  echo "fuzz: $name passed"
  exit 0
fi
tail -50 "$log"
echo "fuzz: $name failed"
exit 1
