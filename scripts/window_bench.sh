#!/usr/bin/env bash
# Measures the window on software GL under Xvfb at 1280x720: the driving scene during a job with
# llvmpipe's default threads and with LP_NUM_THREADS=2, and the time from start to the first frame.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DHAULAGE_SANITIZE=OFF >/dev/null
cmake --build build --parallel --target bench_window_bench haulage
xvfb=(xvfb-run -a -s '-screen 0 1280x720x24')
echo "== llvmpipe, default threads"
"${xvfb[@]}" build/bench_window_bench
echo "== llvmpipe, LP_NUM_THREADS=2"
LP_NUM_THREADS=2 "${xvfb[@]}" build/bench_window_bench --benchmark_filter=DrivingScene
