#!/usr/bin/env bash
# Builds the game (Release) and runs it: in a window when a display exists, headless otherwise.
# Launch options are passed on, e.g. ./run.sh --frames 120 --save-frame 60 frame.png
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRANE_TESTS=OFF -DKESTRANE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target kestrane defaulteffects
# The built-in material types come from "DefaultEffects.bdae" in the game's data folder (this
# folder, or the one --data names), shadow volumes from "ShadowVolume.bdae", the movies' blend modes
# from "gamemenu_effects.bdae"; a folder without them gets the effects the build writes.
data=.
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [[ ${args[i]} == --data ]]; then data=${args[i + 1]}; fi
done
if [[ -d $data ]]; then
  written=$(mktemp -d)
  build/release/tools/defaulteffects "$written"
  if [[ ! -e $data/DefaultEffects.bdae ]]; then cp "$written"/DefaultEffects.* "$data"/; fi
  for file in ShadowVolume.bdae gamemenu_effects.bdae; do
    if [[ ! -e $data/$file ]]; then cp "$written/$file" "$data"/; fi
  done
  rm -rf "$written"
fi
exec build/release/apps/kestrane "$@"
