#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; the one place they are named.
set -euo pipefail

BUILD_PACKAGES="cmake ninja-build g++ lld pkg-config ccache zlib1g-dev libpng-dev libjpeg-dev libfreetype-dev
libbox2d-dev libstb-dev libmpcdec-dev libglu1-mesa-dev libboost-dev libegl-dev libgles-dev libgl1-mesa-dri
libegl-mesa0 libsdl2-dev fonts-dejavu-core libcurl4-openssl-dev libavformat-dev libavcodec-dev libswscale-dev
libswresample-dev"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev clang python3 zip unzip sox vorbis-tools
musepack-tools xvfb xauth openssl"

missing=()
for p in $BUILD_PACKAGES $TEST_PACKAGES; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "deps: run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
