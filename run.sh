#!/usr/bin/env bash
# Builds the game (Release) and runs it: in a window when a display exists, headless otherwise.
# Launch options are passed on, e.g. ./run.sh --frames 120 --save-frame 60 frame.png
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRANE_TESTS=OFF -DKESTRANE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target kestrane
exec build/release/apps/kestrane "$@"
