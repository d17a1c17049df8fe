# Sourced by the browser build's scripts: Debian's Emscripten (its system libraries come prebuilt
# in its own cache) with its JavaScript optimiser's modules (acorn) from Debian's Node.js folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
