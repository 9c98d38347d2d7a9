#!/usr/bin/env bash
# Prepares the data folder ./run.sh starts the game on: scripts/prepare-data.sh DATA
#   - no pack in DATA: writes the sample pack (DATA/_packMac/ and DATA/ologo.m4v) with samplepack;
#   - a plain pack (DATA/_packMac/): adds the built-in effects it lacks, which the engine reads from
#     the pack folder, and never replaces a file; a sample pack older than the one this build writes
#     is left as it is, with one line saying how to get the current one;
#   - a scrambled pack (DATA/_packMacScrambled/ or DATA/../_packMacScrambled/file000000.dat) is
#     never touched.
# The tools are this checkout's release build's, or the ones SAMPLEPACK and DEFAULTEFFECTS name.
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: scripts/prepare-data.sh DATA" >&2
  exit 2
fi
data=$1
tools="$(cd "$(dirname "$0")/.." && pwd)/build/release/tools"
samplepack=${SAMPLEPACK:-$tools/samplepack}
defaulteffects=${DEFAULTEFFECTS:-$tools/defaulteffects}

if [[ ! -d $data ]]; then
  echo "prepare-data: $data is not a folder" >&2
  exit 1
fi
if [[ -e $data/_packMacScrambled || -f $data/../_packMacScrambled/file000000.dat ]]; then
  exit 0
fi
pack=$data/_packMac
if [[ ! -e $pack ]]; then
  exec "$samplepack" "$data"
fi
if [[ ! -d $pack ]]; then
  echo "prepare-data: $pack is not a folder" >&2
  exit 1
fi

# The built-in material types, shadow volumes and the movies' blend modes come from the pack folder.
written=$(mktemp -d)
trap 'rm -rf "$written"' EXIT
"$defaulteffects" "$written" >/dev/null
for file in DefaultEffects.bdae DefaultEffects.vsh DefaultEffects.fsh ShadowVolume.bdae gamemenu_effects.bdae; do
  if [[ ! -e $pack/$file ]]; then cp "$written/$file" "$pack/$file"; fi
done

if [[ -f $pack/samplepack.stamp ]]; then
  current=$("$samplepack" --stamp)
  if [[ $(cat "$pack/samplepack.stamp") != "$current" ]]; then
    echo "prepare-data: $pack holds an older sample pack than this build writes; remove $pack for the current one"
  fi
fi
