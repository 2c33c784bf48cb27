#!/usr/bin/env bash
# Builds Quillet in Release in build-bench/ and runs every benchmark. The benchmarks print their
# figures and whether each goal holds; they do not fail on them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_BUILD_TESTS=OFF -DQUILLET_BUILD_BENCH=ON
cmake --build build-bench -j 2
status=0
for program in build-bench/bench/*_bench; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    "$program" || status=1
    echo
done
exit $status
