#!/usr/bin/env bash
# Runs the real program on save folders it may not write or read, as a user who is not root
# (root ignores permission bits): a read-only save is still read, a folder that cannot be read
# (or a file in its place) is an error, never an empty save.
# Usage: unreadable_saves.sh TALLGRASS
set -euo pipefail
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
# The program is copied where any user may run it: the build folder may be private.
cp "$1" "$work/tallgrass"
chmod 755 "$work/tallgrass"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
failures=0
# check NAME EXPECTED_STATUS EXPECTED_OUTPUT COMMAND...
check() {
  local name=$1 status=$2 expected=$3
  shift 3
  local out rc=0
  out=$("${as_user[@]}" "$work/tallgrass" "$@" 2>&1) || rc=$?
  if [ "$rc" -ne "$status" ] || [ "$out" != "$expected" ]; then
    echo "FAIL $name: status $rc (expected $status), output:"
    echo "$out"
    echo "expected:"
    echo "$expected"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

readonly_save="$work/readonly"
mkdir "$readonly_save"
"$work/tallgrass" --data-dir "$readonly_save" prefs set int score 250 >/dev/null
chmod -R a+rX "$readonly_save"
chmod 555 "$readonly_save"
chmod 444 "$readonly_save"/*
check "a read-only save lists" 0 "score	int	250" --data-dir "$readonly_save" prefs list
check "a read-only save answers get" 0 "250" --data-dir "$readonly_save" prefs get score
check "writing a read-only save fails" 1 \
  "tallgrass: error: Could not save preferences to '$readonly_save/prefs.db': writing 'score' failed: attempt to write a readonly database; 1 pending changes kept for the next save
tallgrass: warning: Preferences: 1 unsaved changes to '$readonly_save/prefs.db' dropped on close" \
  --data-dir "$readonly_save" prefs set int score 9

closed="$work/closed"
mkdir "$closed"
chmod 700 "$closed"
if [ "${#as_user[@]}" -eq 0 ]; then
  chmod 000 "$closed"
fi
check "an unreadable folder is an error" 1 \
  "tallgrass: cannot read the save folder '$closed': Permission denied" \
  --data-dir "$closed" prefs list

touch "$work/file"
check "a file for a folder is an error" 1 \
  "tallgrass: cannot read the save folder '$work/file': Not a directory" \
  --data-dir "$work/file" prefs get score

exit $((failures > 0))
