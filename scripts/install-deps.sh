#!/usr/bin/env bash
# Installs every Debian package that building and testing Brelvane needs.
# Idempotent: when everything is already present it does no network work.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  flex bison
  libboost-all-dev libglib2.0-dev libeigen3-dev
  libcgal-dev libgmp-dev libmpfr-dev
  libpolyclipping-dev libopencsg-dev libglew-dev liblodepng-dev
  libfontconfig-dev libfreetype-dev libharfbuzz-dev
  libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri
  fonts-liberation2
  libgtest-dev libgmock-dev
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
