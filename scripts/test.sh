#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: a Debug build
# with warnings as errors, and a build under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for config in Debug Sanitize; do
  dir="build/$(echo "$config" | tr '[:upper:]' '[:lower:]')"
  echo "== $config build"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$config" -DTALLGRASS_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $config tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
