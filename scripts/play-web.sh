#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and serves it on this machine only; open the
# printed address in a browser with WebGL 2. PORT picks the port (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
port=${PORT:-8080}
echo "Tallgrass in a browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
