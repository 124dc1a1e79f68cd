#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DHAULAGE_SANITIZE=OFF >/dev/null
cmake --build build --parallel --target haulage
# Without a window yet, the default is a guided headless tour through the game's scenes.
if [ $# -eq 0 ]; then set -- --headless --script scripts/tour.script; fi
exec build/haulage "$@"
