#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
# The last line says whether everything passed, however the script ends.
trap 'rc=$?; if [ "$rc" -eq 0 ]; then echo "test.sh: everything passed."; else echo "test.sh: FAILED (exit code $rc); see above."; fi' EXIT
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARLIX_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen
(cd build-test && ctest --output-on-failure -j"$(nproc)")
# The readers' fuzz targets need clang and libFuzzer: a build of their own.
cmake -S . -B fuzz-build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMARLIX_SANITIZE=ON -DMARLIX_WITH_QT=OFF >/dev/null
cmake --build fuzz-build -j"$(nproc)" --target fuzz_tab_reader fuzz_keyword_reader fuzz_workbook_records \
  fuzz_workbook fuzz_structural_descriptions
scripts/run-fuzz.sh fuzz-build
