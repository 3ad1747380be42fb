#!/usr/bin/env bash
# bench/instructions.sh: instructions executed, counted by callgrind, which
# unlike time does not move with the machine's load: the whole of
# `list_triples 10000000`, and one memo draw() at 23.5 M lines, at the top,
# the middle, the end and after a resize (the mean over the calls the
# benchmark makes). Needs an X display; installs valgrind when missing.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build
"$repo/scripts/install-missing.sh" valgrind
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The instructions callgrind collected in its output file $1.
collected() { awk '/^summary:/ {print $2}' "$1"; }

valgrind --tool=callgrind --callgrind-out-file="$out/list" \
  "$build/list_triples" 10000000 >/dev/null 2>"$out/log"
echo "list_triples 10000000: $(collected "$out/list")"

draw='pitagoras::ui::Memo::draw()'
for where in 0 1 2 3; do
  valgrind --tool=callgrind --callgrind-out-file="$out/draw$where" --toggle-collect="$draw" \
    "$build/pitagoras_bench" --benchmark_filter="^MemoDraw/10000000/$where/" \
    --benchmark_min_time=0 >/dev/null 2>"$out/log"
  # The calls of draw(): "calls=" lines under a "cfn=" line that names it.
  calls=$(awk -v fn="$draw" '
    /^c?fn=\(/ { id = $1; sub(/^c?fn=/, "", id); i = index($0, ") ")
                 if (i) names[id] = substr($0, i + 2) }
    /^cfn=/ { id = $1; sub(/^cfn=/, "", id); target = names[id] }
    /^calls=/ && target == fn { split($1, c, "="); n += c[2] }
    END { print n + 0 }' "$out/draw$where")
  total=$(collected "$out/draw$where")
  echo "Memo::draw, position $where: $((total / calls)) per call ($calls calls)"
done
