#!/usr/bin/env bash
# Builds the game (Release) and runs it: in a window when a display exists, headless otherwise.
# Launch options are passed on, e.g. ./run.sh --frames 120 --save-frame 60 frame.png
set -euo pipefail
start=$PWD
cd "$(dirname "$0")"
checkout=$PWD
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRANE_TESTS=OFF -DKESTRANE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target kestrane defaulteffects samplepack
# The data folder is the one --data names, else build/data/, so a run writes nothing into the
# checkout outside build/. Where it holds no data pack the sample pack is written; a pack that is
# there is never replaced (scripts/prepare-data.sh).
data=
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [[ ${args[i]} == --data ]]; then data=${args[i + 1]}; fi
done
if [[ -z $data ]]; then
  mkdir -p build/data
  args=(--data "$checkout/build/data" "${args[@]}")
  data=$checkout/build/data
elif [[ $data != /* ]]; then
  data=$start/$data
fi
scripts/prepare-data.sh "$data"
# The game's relative file names (--save-frame, --touch-script, --data, --documents) are taken
# against the folder the command was typed in.
cd "$start"
exec "$checkout/build/release/apps/kestrane" "${args[@]}"
