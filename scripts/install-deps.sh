#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds and tests with; a no-op when all are present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libglm-dev nlohmann-json3-dev libcli11-dev
  libbullet-dev librecast-dev
  clang libclang-rt-14-dev clang-tidy-16
  libsdl2-dev libepoxy-dev libfreetype-dev libpng-dev zlib1g-dev libtinygltf-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi
