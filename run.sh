#!/usr/bin/env bash
# Sets up what is missing, makes a release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)" --target marlix
exec build-release/marlix "$@"
