#!/usr/bin/env bash
# Installs what is missing, builds the libraries for WebAssembly (once per source version) and
# the game's page into build/web/: index.html, index.js, index.wasm and the data package
# index.data. Nothing is downloaded but Debian's packages and their sources.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/web/emscripten-env.sh
scripts/web/build-libraries.sh
jobs=${TALLGRASS_WEB_JOBS:-4}
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLGRASS_WERROR=ON \
  -DTALLGRASS_WEB_OUTPUT="$PWD/build/web" >/dev/null
cmake --build build/web-build -j "$jobs" --target tallgrass
echo "The page is in build/web/ (index.html)"
