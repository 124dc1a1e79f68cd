#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DHAULAGE_SANITIZE=OFF >/dev/null
cmake --build build --parallel --target haulage
# With no arguments: the game in its window when there is a display to open it on; otherwise the
# game plays one job by itself, headless, on the player's own progress.
if [ $# -eq 0 ]; then
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        echo "run.sh: opening the game's window (scripts/run.sh --headless --autopilot plays without one)"
    else
        echo "run.sh: no display, so the autopilot plays one job headless (the window needs DISPLAY or WAYLAND_DISPLAY)"
        set -- --headless --autopilot --jobs 1
    fi
fi
exec build/haulage "$@"
