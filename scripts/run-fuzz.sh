#!/usr/bin/env bash
# Runs each fuzz target for 30 seconds (FUZZ_SECONDS) on a corpus seeded from the test fixtures.
# Usage: scripts/run-fuzz.sh <build folder holding fuzz/> [target ...] (default: every target built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-fuzz-build}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/fuzz_*; do
    [ -f "$f" ] && [ -x "$f" ] && targets+=("$(basename "$f")")
  done
fi
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for name in "${targets[@]}"; do
  target="$build/fuzz/$name"
  corpus="$build/fuzz/corpus-$name"
  artifacts="$build/fuzz/artifacts-$name"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  n=0
  while IFS= read -r -d '' f; do
    n=$((n + 1))
    cp "$f" "$corpus/seed$n-$(basename "$f")"
  done < <(find tests/fixtures -type f -print0)
  # Workbooks are larger than text files.
  max_len=4096
  case "$name" in fuzz_workbook_records | fuzz_workbook) max_len=16384 ;; esac
  "$target" -max_total_time="${FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus"
done
