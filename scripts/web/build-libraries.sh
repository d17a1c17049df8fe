#!/usr/bin/env bash
# Builds the libraries of the browser build for WebAssembly from Debian's source packages (fetched
# by scripts/install-deps.sh into build/web-deps/src) into build/web-deps/prefix: static, optimised,
# and only the parts the game links. Each library is rebuilt only when its source version changes.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/emscripten-env.sh
src=$PWD/build/web-deps/src
work=$PWD/build/web-deps/work
prefix=$PWD/build/web-deps/prefix
jobs=${TALLGRASS_WEB_JOBS:-4}
mkdir -p "$work" "$prefix"

# Whether $1 is built from the source version it was last built from.
built() {
  [ "$(cat "$prefix/$1.built" 2>/dev/null)" = "$(cat "$src/$1.version")" ]
}
mark_built() {
  cp "$src/$1.version" "$prefix/$1.built"
}
# emcmake cmake over the library $1's own CMake files, then build and install.
cmake_library() {
  local name=$1
  shift
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$src/$name" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" >"$work/$name.log"
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log"
  cmake --install "$work/$name" >>"$work/$name.log"
  mark_built "$name"
}

# The header-only libraries are used as Debian installs them, each linked in on its own so that
# no other host header is seen by the wasm compiler.
mkdir -p "$prefix/include"
for header in glm nlohmann CLI; do
  ln -sfn "/usr/include/$header" "$prefix/include/$header"
done

for name in zlib libpng1.6 freetype libsdl2 bullet recastnavigation sqlite3 tinygltf \
  meshoptimizer; do
  if built "$name"; then
    continue
  fi
  echo "== $name $(cat "$src/$name.version") for wasm"
  case $name in
    zlib)
      # zlib's CMake files insist on a shared build whose Windows resource Debian's source drops;
      # its C files (but the gz file functions, which the game never calls) are compiled directly.
      rm -rf "$work/zlib"
      mkdir -p "$work/zlib" "$prefix/lib" "$prefix/include"
      for file in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr \
        zutil; do
        emcc -O2 -c "$src/zlib/$file.c" -o "$work/zlib/$file.o"
      done
      emar rcs "$prefix/lib/libz.a" "$work"/zlib/*.o
      cp "$src/zlib/zlib.h" "$src/zlib/zconf.h" "$prefix/include/"
      mark_built zlib ;;
    libpng1.6)
      cmake_library libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" ;;
    freetype)
      # Against the zlib above: without it FreeType compiles in a copy of its own, whose symbols
      # clash with zlib's at the link.
      cmake_library freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2)
      # Video, events and audio on the browser's canvas and Web Audio; no threads.
      cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
        -DSDL_PTHREADS=OFF ;;
    bullet)
      cmake_library bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
        -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF ;;
    recastnavigation)
      cmake_library recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
        -DRECASTNAVIGATION_EXAMPLES=OFF ;;
    sqlite3)
      # The source tree generates its amalgamation with host tools (lemon, tclsh); the
      # amalgamation alone is compiled for wasm. The store runs one connection on one thread.
      rm -rf "$work/sqlite3"
      mkdir -p "$work/sqlite3"
      (cd "$work/sqlite3" && "$src/sqlite3/configure" --disable-tcl >sqlite3.log 2>&1 &&
        make -j "$jobs" sqlite3.c >>sqlite3.log 2>&1)
      emcc -O2 -c "$work/sqlite3/sqlite3.c" -o "$work/sqlite3/sqlite3.o" \
        -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
      emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3/sqlite3.o"
      mkdir -p "$prefix/include"
      cp "$work/sqlite3/sqlite3.h" "$prefix/include/"
      mark_built sqlite3 ;;
    tinygltf)
      # The models are glTF with their data in buffers and no images: no image codec is built in.
      rm -rf "$work/tinygltf"
      mkdir -p "$work/tinygltf" "$prefix/include"
      cp "$src/tinygltf/tiny_gltf.h" "$prefix/include/"
      em++ -O2 -std=c++17 -fexceptions -I"$prefix/include" -DTINYGLTF_NO_STB_IMAGE -DTINYGLTF_NO_STB_IMAGE_WRITE \
        -DTINYGLTF_NO_EXTERNAL_IMAGE -c "$src/tinygltf/tiny_gltf.cc" -o "$work/tinygltf/tiny_gltf.o"
      emar rcs "$prefix/lib/libtinygltf.a" "$work/tinygltf/tiny_gltf.o"
      mark_built tinygltf ;;
    meshoptimizer)
      # The library alone: neither its demo nor the gltfpack tool.
      cmake_library meshoptimizer -DMESHOPT_BUILD_SHARED_LIBS=OFF -DMESHOPT_BUILD_DEMO=OFF \
        -DMESHOPT_BUILD_GLTFPACK=OFF ;;
  esac
done
