#!/usr/bin/env bash
# Starts the game in a window; without a display it runs headless and writes a screenshot.
set -euo pipefail
bin=$1; shift
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "$@"
fi
exec "$bin" --headless "$@"
