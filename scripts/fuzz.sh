#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs each
# for the given number of seconds (default 60), seeded from tests/data. Prints the executions of
# every target and stops with status 1 when one of them found a crash, a leak or a slow input;
# the input that did it is left in fuzz-findings/.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${QUILLET_FUZZ_BUILD:-build-fuzz}
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLET_FUZZ=ON -DQUILLET_BUILD_TESTS=OFF -DQUILLET_BUILD_BENCH=OFF -DQUILLET_BUILD_APP=OFF >/dev/null
cmake --build "$build"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for t in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$t")"); done
fi

mkdir -p fuzz-findings
status=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    case $target in
        xml_*) seeds=(tests/data/*.xml) ;;
        json_*) seeds=(tests/data/*.json) ;;
        ctm_*) seeds=(tests/data/*.ctm) ;;
        srt_*|word_srt_*) seeds=(tests/data/*.srt) ;;
        vtt_*|word_vtt_*) seeds=(tests/data/*.vtt) ;;
        wav_*) seeds=(tests/data/*.wav) ;;
        *) seeds=() ;;
    esac
    for s in "${seeds[@]}"; do [ -f "$s" ] && cp -n "$s" "$corpus/" || true; done
    log=$build/$target.log
    if ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$target" "$corpus" -max_total_time="$seconds" \
        -timeout=1 -print_final_stats=1 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="fuzz-findings/$target-" >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        status=1
    fi
    execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    [ -n "$execs" ] || execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
    echo "$target: $result, ${execs:-?} executions in ${seconds}s (log: $log)"
done
# The targets hand their inputs to the readers as files in /dev/shm.
rm -f /dev/shm/quillet-fuzz-*
exit $status
