#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds and tests with, the toolchain of the browser
# build (Emscripten, Chromium, puppeteer-core) and the source packages of the libraries the
# browser build compiles for WebAssembly; a no-op when all are present.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libglm-dev nlohmann-json3-dev libcli11-dev
  libbullet-dev librecast-dev
  clang-16 libclang-rt-16-dev clang-tidy-16 llvm-16
  libsdl2-dev libepoxy-dev libfreetype-dev libpng-dev zlib1g-dev libtinygltf-dev
  libmeshoptimizer-dev libx11-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  emscripten dpkg-dev tcl chromium python3
)
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
  # The downloaded packages are not needed once installed (Chromium and the compilers are large).
  "${sudo_cmd[@]}" apt-get clean
fi

# The browser build compiles the same library releases the desktop build links, from Debian's
# source packages: each is fetched at the version of the installed -dev package.
web_libraries=(libsdl2-dev libbullet-dev librecast-dev libsqlite3-dev libfreetype-dev libpng-dev
  zlib1g-dev libtinygltf-dev libmeshoptimizer-dev)
source_dir=build/web-deps/src
mkdir -p "$source_dir"
sources_wanted=()
for p in "${web_libraries[@]}"; do
  read -r name version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$p")
  stamp="$source_dir/$name.version"
  if [ "$(cat "$stamp" 2>/dev/null)" != "$version" ]; then
    sources_wanted+=("$name=$version")
  fi
done
if ((${#sources_wanted[@]})); then
  if ! apt-cache showsrc "${sources_wanted[0]%%=*}" 2>/dev/null | grep -q '^Version:'; then
    # No deb-src entry yet: the same mirrors and suites as the binary packages.
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tallgrass-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    "${sudo_cmd[@]}" apt-get update -q
  fi
  for wanted in "${sources_wanted[@]}"; do
    name=${wanted%%=*}
    installed=${wanted#*=}
    if ! apt-get source --print-uris -q "$wanted" >/dev/null 2>&1; then
      # That revision is no longer served (a security update replaced it): the newest revision
      # of the same upstream release.
      upstream=${wanted#*=}
      upstream=${upstream#*:}
      upstream=${upstream%-*}
      version=$(apt-cache showsrc "$name" | sed -n 's/^Version: //p' |
        while read -r v; do
          u=${v#*:}
          [ "${u%-*}" = "$upstream" ] && echo "$v"
        done | sort -V | tail -n 1)
      [ -n "$version" ] || { echo "no source package of $wanted" >&2; exit 1; }
      wanted="$name=$version"
    fi
    rm -rf "${source_dir:?}/$name" "$source_dir/$name"_* "$source_dir/$name"-*
    (cd "$source_dir" && apt-get source -q "$wanted" >/dev/null 2>&1)
    unpacked=$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
    mv "$unpacked" "$source_dir/$name"
    echo "$installed" >"$source_dir/$name.version"
  done
fi

# Debian's Node.js comes without npm; a Node.js that bundles it (as NodeSource's does) keeps its own.
if ! command -v npm >/dev/null; then
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends npm
fi

# The browser test drives Chromium through puppeteer-core (the library only: it never downloads
# a browser of its own), pinned by tests/web/package-lock.json.
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
