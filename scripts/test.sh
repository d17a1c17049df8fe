#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite three times, warnings
# as errors: a Debug build, a build under the address and undefined-behaviour sanitizers, and
# the optimised Release build that the game and the benchmarks are played and measured with;
# after the Debug build, clang-tidy checks the project's own code (any finding fails the run).
# Then the browser build is made and played in headless Chromium (tests/web); last, the
# navigation cache reader is fuzzed for a few seconds (clang's libFuzzer).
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
  if [ "$config" = Debug ]; then
    echo "== clang-tidy"
    # The project's own folders only; with WarningsAsErrors in .clang-tidy every finding fails
    # the run, and the output is searched too in case the exit code says nothing.
    tidy_log=build/debug/clang-tidy.log
    tidy_status=0
    run-clang-tidy-16 -p build/debug -j "$jobs" -quiet \
      -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-ignored-optimization-argument \
      "$PWD/(engine|game|kit|animals|menus|controls|ads|survival|scenes|app|tools)/" \
      >"$tidy_log" 2>&1 || tidy_status=$?
    if [ "$tidy_status" -ne 0 ] || grep -q 'error:' "$tidy_log"; then
      grep -A3 'error:' "$tidy_log" || tail -n 40 "$tidy_log"
      echo "clang-tidy has findings (all of them in $tidy_log)" >&2
      exit 1
    fi
  fi
done
echo "== Browser build and its test"
# The page built for WebAssembly (its libraries once per source version, at most 4 jobs: the
# wasm builds are heavy) and played in headless Chromium.
TALLGRASS_WEB_JOBS=$(( jobs < 4 ? jobs : 4 )) scripts/build-web.sh
(cd tests/web && node --test)
echo "== Fuzzing the navigation cache reader"
# Over the committed corpus of real tiles; what the fuzzer adds goes to a scratch folder, and a
# crash or a hang fails the run (the input is left in build/fuzz/).
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_COMPILER=clang++ \
  -DTALLGRASS_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target tg_nav_cache_fuzz
rm -rf build/fuzz/nav-found
mkdir -p build/fuzz/nav-found
build/fuzz/tests/fuzz/tg_nav_cache_fuzz -max_total_time=10 -timeout=5 -verbosity=0 \
  -artifact_prefix=build/fuzz/ build/fuzz/nav-found tests/fuzz/navcache-corpus
