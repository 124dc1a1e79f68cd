#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DHAULAGE_SANITIZE=OFF >/dev/null
cmake --build build --parallel --target haulage
# Without a window yet, the default is the game playing one job by itself, headless, on the
# player's own progress.
if [ $# -eq 0 ]; then set -- --headless --autopilot --jobs 1; fi
exec build/haulage "$@"
