#!/usr/bin/env bash
# Installs every Debian package Starweave needs to build, play, test and benchmark.
# Safe to run again: it only asks apt for what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang-14 libclang-rt-14-dev
  libsdl2-dev libx11-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
  libopenmpt-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libpixman-1-dev
  librsvg2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-comfortaa
  xvfb xauth x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
