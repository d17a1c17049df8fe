#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite three times, warnings
# as errors: a Debug build, a build under the address and undefined-behaviour sanitizers, and
# the optimised Release build that the game and the benchmarks are played and measured with;
# after the Debug build, clang-tidy checks the project's own code (any finding fails the run).
# Then the tests of the engine's own threads run under ThreadSanitizer (any race report fails
# them), the browser build is made and played in headless Chromium (tests/web), and last each
# fuzzer runs for a few seconds (clang's libFuzzer). With TALLGRASS_FREE_BUILDS=1 (as CI sets it,
# on a machine whose disk may be small) each build folder is deleted once its stage has passed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
free_build() {
  if [ "${TALLGRASS_FREE_BUILDS:-0}" = 1 ]; then
    rm -rf "$1"
  fi
}
# The sanitizers name the functions and lines of what they report through llvm-symbolizer, which
# llvm-16 installs outside PATH; without it their reports hold bare addresses.
symbolizer=/usr/lib/llvm-16/bin/llvm-symbolizer
export ASAN_SYMBOLIZER_PATH=$symbolizer TSAN_SYMBOLIZER_PATH=$symbolizer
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
  free_build "$dir"
done
echo "== Thread build and the tests of its threads"
# Only what these tests need: the ads SDK's callback thread, the navigation mesh's worker
# threads and the audio callback (SDL's own thread, on its file-writing driver).
thread_tests=(tg_engine_ads_tests tg_engine_nav_tests tg_engine_audio_tests)
cmake -S . -B build/thread -G Ninja -DCMAKE_BUILD_TYPE=Thread -DTALLGRASS_WERROR=ON >/dev/null
cmake --build build/thread -j "$jobs" --target "${thread_tests[@]}"
for test in "${thread_tests[@]}"; do
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    "$(find build/thread/tests -name "$test" -type f)" --gtest_brief=1
done
free_build build/thread

echo "== Browser build and its test"
# The page built for WebAssembly (its libraries once per source version, at most 4 jobs: the
# wasm builds are heavy) and played in headless Chromium.
TALLGRASS_WEB_JOBS=$(( jobs < 4 ? jobs : 4 )) scripts/build-web.sh
(cd tests/web && node --test)

echo "== Fuzzing"
# Each fuzzer over its committed corpus (and the model fuzzer over the game's models too); what
# a fuzzer adds goes to a scratch folder, and a crash, a hang or runaway memory fails the run
# (the input is left in build/fuzz/).
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_COMPILER=clang++-16 \
  -DTALLGRASS_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target tg_nav_cache_fuzz tg_model_fuzz tg_wav_fuzz tg_data_fuzz
fuzz() {
  local name=$1
  shift
  rm -rf "build/fuzz/$name-found"
  mkdir -p "build/fuzz/$name-found"
  "build/fuzz/tests/fuzz/tg_${name}_fuzz" -max_total_time=10 -timeout=5 -rss_limit_mb=2048 \
    -verbosity=0 -artifact_prefix="build/fuzz/$name-" "build/fuzz/$name-found" "$@"
}
fuzz nav_cache tests/fuzz/navcache-corpus
fuzz model tests/fuzz/model-corpus data/models
fuzz wav tests/fuzz/wav-corpus
fuzz data tests/fuzz/data-corpus
