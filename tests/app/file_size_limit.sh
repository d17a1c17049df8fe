#!/usr/bin/env bash
# Runs the real program under a file-size limit (ulimit -f): writes past the limit must fail
# and be reported (the save keeps its pending changes, the navigation cache is not written and
# leaves no temporary file), never kill the game with SIGXFSZ.
# Usage: file_size_limit.sh TALLGRASS SCRIPT_TO_GAMEPLAY DATA_FOLDER
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# 96 KiB: a game's save fits, 120 kB of text or the navigation cache (about 1 MB) does not.
limit_kib=96
big=$(head -c 120000 /dev/zero | tr '\0' 'x')
rc=0
out=$( (ulimit -f $limit_kib && "$1" --data-dir "$work/save" prefs set text big "$big") 2>&1) || rc=$?
if [ "$rc" -ne 1 ]; then
  fail "prefs set over the limit: status $rc, expected 1: $out"
elif [[ "$out" != *"Could not save preferences"*"File too large"* ]]; then
  fail "prefs set over the limit: no 'could not save' line: $out"
else
  echo "ok   prefs set over the limit fails with the save's message"
fi

# The game's data without its shipped navigation mesh, so that the mesh is built and cached.
cp -r "$3" "$work/assets"
rm -rf "$work/assets/navcache"
rc=0
out=$( (ulimit -f $limit_kib &&
  "$1" --headless --assets "$work/assets" --data-dir "$work/game" --script "$2") 2>&1) || rc=$?
if [ "$rc" -ne 0 ]; then
  fail "entering GamePlay under the limit: status $rc: $out"
elif [[ "$out" != *"Navigation cache"*"not written"*"File too large"* ]]; then
  fail "entering GamePlay under the limit: no 'not written' line: $out"
else
  echo "ok   entering GamePlay under the limit plays without a navigation cache"
fi
if compgen -G "$work/game/navcache/*.tmp-*" >/dev/null; then
  fail "a temporary cache file was left: $(ls "$work/game/navcache")"
fi
exit $((failures > 0))
