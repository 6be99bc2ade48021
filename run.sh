#!/usr/bin/env bash
# Sets up what is missing, makes a release build and starts the program.
set -euo pipefail
# File names are the caller's: resolve them before changing to the checkout.
args=()
for a in "$@"; do
  case "$a" in
    /*) args+=("$a") ;;
    *) args+=("$PWD/$a") ;;
  esac
done
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)" --target marlix
exec build-release/marlix "${args[@]+"${args[@]}"}"
