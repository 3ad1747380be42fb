#!/usr/bin/env bash
# bench/gui_search.sh [RUNS] [N]: in the running program, the time from the
# Enter key to the result window mapped for a search up to N, against
# FindTriples(N) alone in the benchmark program, in one run. Needs an X
# display with a window manager (Alt+F4 closes the result window).
set -euo pipefail
runs=${1:-5}
n=${2:-10000000}
build=$(cd "$(dirname "$0")/.." && pwd)/build

"$build/pitagoras" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
"$build/wait_for_window" "liczby pitagorejskie" 20
main=$(xdotool search --onlyvisible --name '^liczby pitagorejskie$' | head -n 1)
xdotool windowactivate --sync "$main"
xdotool type --delay 0 "$n"

times=()
for ((i = 0; i < runs; ++i)); do
  t0=$(date +%s%N)
  xdotool key Return
  "$build/wait_for_window" "wynik szukania" 120
  t1=$(date +%s%N)
  times+=($(((t1 - t0) / 1000)))
  xdotool key alt+F4
  "$build/wait_for_window" --gone "wynik szukania" 20
  xdotool windowactivate --sync "$main"
done

alone=$("$build/pitagoras_bench" --benchmark_filter="^FindTriples/$n/" --benchmark_format=csv 2>/dev/null |
  awk -F, '/_min"/ {print $3}')
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" -v n="$n" -v alone="$alone" '
  {v[NR] = $1 / 1000}
  END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "GUI search N=%s, Enter to result window mapped (ms): min %.1f median %.1f over %d runs\n", n, v[1], m, runs
    printf "FindTriples(%s) alone (ms): min %.1f\n", n, alone
    printf "ratio of minimums: %.2f\n", v[1] / alone
  }'
