#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite three times, warnings
# as errors: a Debug build, a build under the address and undefined-behaviour sanitizers, and
# the optimised Release build that the game and the benchmarks are played and measured with.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for config in Debug Sanitize Release; do
  dir="build/$(echo "$config" | tr '[:upper:]' '[:lower:]')"
  echo "== $config build"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$config" -DTALLGRASS_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $config tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
