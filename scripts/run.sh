#!/usr/bin/env bash
# Installs what is needed, builds Quillet and starts the window. Without arguments it opens the
# sample interview (samples/), importing its recogniser result first when that was not done yet;
# any arguments are passed to quillet (a transcript or a recogniser file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quillet quillet-cli
if [ $# -eq 0 ]; then
    if [ ! -f samples/interview.xml ]; then
        build/cli/quillet-cli import-json "$PWD/samples/interview.json"
    fi
    set -- "$PWD/samples/interview.xml"
fi
exec build/app/quillet "$@"
