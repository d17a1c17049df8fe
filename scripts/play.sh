#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and runs it; arguments go to tallgrass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target tallgrass
exec build/release/app/tallgrass "$@"
