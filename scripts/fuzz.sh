#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (under ASan and UBSan) in build-fuzz/ and runs each.
#   scripts/fuzz.sh                  long mode: each target for FUZZ_SECONDS (default 600) seconds
#   scripts/fuzz.sh --bounded        a fixed number of executions each (FUZZ_RUNS, default 20000), for CI
#   scripts/fuzz.sh TARGET...        only these (SceneReaderFuzz, ScriptParserFuzz, HostMessageFuzz)
# Seeds come from the game's data and the tests; what a run learns stays in build-fuzz/corpus/, and a
# crash leaves its input in build-fuzz/findings/ with the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
bounded=0; targets=()
for a in "$@"; do
    case "$a" in
        --bounded) bounded=1 ;;
        *) targets+=("$a") ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(SceneReaderFuzz ScriptParserFuzz HostMessageFuzz)

dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DHAULAGE_FUZZ=ON -DHAULAGE_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --parallel "${FUZZ_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' "${targets[@]}")

seeds_of() {
    case "$1" in
        SceneReaderFuzz) echo data/scenes data/prefabs $(find tests/fixtures -type d \( -name scenes -o -name prefabs \)) ;;
        ScriptParserFuzz) echo scripts $(find tests -name '*.script' -printf '%h\n' | sort -u) ;;
        HostMessageFuzz) echo fuzz/seeds/HostMessageFuzz ;;
    esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
    corpus="$dir/corpus/$t"; findings="$dir/findings/$t"
    mkdir -p "$corpus" "$findings"
    if [ $bounded = 1 ]; then limit=(-runs="${FUZZ_RUNS:-20000}"); else limit=(-max_total_time="${FUZZ_SECONDS:-600}"); fi
    echo "fuzz: $t (${limit[*]})"
    log="$dir/$t.log"
    # -max_len keeps one input to a page or two of scene; larger files are the size limit's business.
    if "$dir/fuzz_$t" "${limit[@]}" -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" $(seeds_of "$t") >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -2 | sed "s/^/fuzz: $t: /"
    else
        status=1
        echo "fuzz: $t FOUND A FAULT; input in $findings/, log in $log (replay: $dir/fuzz_$t FILE)"
        tail -40 "$log"
    fi
done
exit $status
