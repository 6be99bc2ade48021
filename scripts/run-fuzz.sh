#!/usr/bin/env bash
# Runs the tab-delimited reader's fuzz target for 30 seconds on a corpus seeded from the test
# fixtures. Usage: scripts/run-fuzz.sh <build folder holding fuzz/fuzz_tab_reader>
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-fuzz-build}"
target="$build/fuzz/fuzz_tab_reader"
corpus="$build/fuzz/corpus"
artifacts="$build/fuzz/artifacts"
rm -rf "$corpus"
mkdir -p "$corpus" "$artifacts"
n=0
while IFS= read -r -d '' f; do
  n=$((n + 1))
  cp "$f" "$corpus/seed$n-$(basename "$f")"
done < <(find tests/fixtures -type f -print0)
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$target" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus"
