#!/usr/bin/env bash
# Runs a command with a display: the one there is, or a virtual X server when there is none.
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 2560x1440x24" "$@"
