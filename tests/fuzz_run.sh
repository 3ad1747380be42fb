#!/usr/bin/env bash
# Runs a libFuzzer target for a fixed number of inputs from a fixed seed, so
# that a run can be repeated, on a scratch copy of its seed corpus (libFuzzer
# adds what it finds to the first corpus folder). An input that fails the
# target fails the run and is printed in hex, to be added to the corpus.
#
#   fuzz_run.sh TARGET CORPUS RUNS MAX_LEN
set -euo pipefail
target=$1 corpus=$2 runs=$3 max_len=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus" "$scratch/findings"
cp "$corpus"/* "$scratch/corpus/"

status=0
"$target" -seed=1 -runs="$runs" -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$scratch/findings/" "$scratch/corpus" || status=$?
for finding in "$scratch/findings"/*; do
  [[ -e $finding ]] || continue
  echo "fuzz_run: $(basename "$finding"), in hex:"
  od -An -v -tx1 "$finding"
done
exit "$status"
