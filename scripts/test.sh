#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh              optimised build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
# Without a display the suite runs under xvfb-run, so the window tests draw on a virtual screen;
# where neither is there they skip and say so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=build; flags=(-DHAULAGE_SANITIZE=OFF)
if [ "${1:-}" = "--sanitize" ]; then dir=build-asan; flags=(-DHAULAGE_SANITIZE=ON -DHAULAGE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug); fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel
# The GL driver and X libraries keep some allocations until exit; they are not the game's leaks.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan-gl.supp"
run=(ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)")
# The windowed journeys drive whole jobs on software GL (minutes each optimised); under the
# sanitizers' Debug build they would run for an hour, and the optimised run covers them. The minimap's
# window tests open GL on SDL's offscreen driver even without a display, and the GL driver's own
# allocations would read as leaks.
[ "$dir" = build-asan ] && run+=(-E "JourneyScreenshot|MinimapWindowTest")
# The sanitizer run covers the game without a window: the GL driver's own allocations (in a module
# LSan cannot name) would read as leaks, and the window tests skip cleanly when there is no display.
if [ "$dir" != build-asan ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s '-screen 0 1280x720x24' "${run[@]}")
fi
"${run[@]}"
