#!/bin/sh
# Learning speed of our GLA against Praat's own learner on the same data, in one run: each data set
# of bench/gla.cpp is written as a tab-delimited file and, through the program's own Praat export,
# as a Praat grammar and pair distribution; then Praat (symmetric-all updates, evaluation noise 2,
# four plasticities from 2 down by a factor of ten) and ours learn the same number of trials.
#   usage: bench/gla_vs_praat.sh [Release build folder, default build-rel] [trials, default 400000]
set -eu
build=${1:-build-rel}
trials=${2:-400000}
perStage=$((trials / 4))
command -v praat >/dev/null || { echo "praat is not installed (Debian package praat)" >&2; exit 1; }
[ -x "$build/bench_gla" ] || { echo "no $build/bench_gla: build the target bench_gla in a Release build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/learn.praat" <<'PRAAT'
form Time learning
  sentence grammarFile
  sentence pairFile
  natural replications
endform
grammar = Read from file: grammarFile$
distribution = Read from file: pairFile$
selectObject: grammar, distribution
Learn: 2, "Symmetric all", 2, replications, 0.1, 4, 0, "no", 1
selectObject: grammar
Reset all rankings: 100
selectObject: grammar, distribution
stopwatch
Learn: 2, "Symmetric all", 2, replications, 0.1, 4, 0, "no", 1
seconds = stopwatch
writeInfoLine: "trials-per-second ", fixed$ (4 * replications / seconds, 0)
PRAAT

"$build/bench_gla" --write-shapes "$work/data" >"$work/stems"
printf '%-10s %12s %16s %16s %8s\n' "data" "trials" "Praat trials/s" "ours trials/s" "ratio"
while read -r stem; do
  name=$(basename "$stem")
  folder="$(dirname "$stem")/FilesFor$name"
  praat=$(praat --run "$work/learn.praat" "$folder/${name}ForPraat.OTGrammar.txt" \
    "$folder/${name}ForPraat.PairDistribution.txt" "$perStage" | awk '/trials-per-second/ {print $2}')
  ours=$("$build/bench_gla" --time "$stem.txt" "$trials" | awk '/trials-per-second/ {print $2}')
  ratio=$(awk -v a="$ours" -v b="$praat" 'BEGIN {printf "%.1f", a / b}')
  printf '%-10s %12s %16s %16s %8s\n' "$name" "$((4 * perStage))" "$praat" "$ours" "$ratio"
done <"$work/stems"
