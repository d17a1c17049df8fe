#!/usr/bin/env bash
# Plays a hunt in a window on an Xvfb of its own and kills the X server once a boar is down:
# the game must commit the coins it earned, say so in one line and exit with status 3, not be
# ended by Xlib with the coins lost.
# Usage: lost_display.sh TALLGRASS SCRIPT
set -euo pipefail
tallgrass=$1
script=$2
work=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill -9 "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits (at most about two minutes: a guard against a hang, not a measure) until `test ARGS`
# holds; fails naming WHAT otherwise.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1200); do
    if test "$@"; then
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: gave up waiting for $what"
  cat "$work/out" "$work/err" 2>/dev/null || true
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for "Xvfb to start" -s "$work/display"
display=:$(head -n 1 "$work/display")

(cd "$work" && exec env DISPLAY="$display" "$tallgrass" --size 640x360 --script "$script" \
  --data-dir "$work/save" >"$work/out" 2>"$work/err") &
game=$!
wait_for "the boar to go down" -s "$work/boar_down.png"
kill -9 "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
status=0
wait "$game" || status=$?
game=

failures=0
expected="tallgrass: the connection to the display was lost; progress was saved"
if [ "$status" -ne 3 ]; then
  echo "FAIL: the game exited with status $status, expected 3"
  failures=$((failures + 1))
fi
# The sound library may complain of a machine without a sound card before it.
if [ "$(grep '^tallgrass:' "$work/err")" != "$expected" ]; then
  echo "FAIL: its own error output was not the one line '$expected':"
  cat "$work/err"
  failures=$((failures + 1))
fi
if ! grep -q "^Windowed run: seed 1, 640x360" "$work/out"; then
  echo "FAIL: the run was not windowed:"
  cat "$work/out"
  failures=$((failures + 1))
fi
score=$("$tallgrass" --data-dir "$work/save" prefs get score 2>&1 || true)
if [ "$score" != "169" ]; then
  echo "FAIL: the coins of the kill were not kept: score is '$score', expected 169"
  failures=$((failures + 1))
fi
if [ "$failures" -eq 0 ]; then
  echo "ok: the display went away mid-hunt and the coins were kept"
fi
exit "$failures"
