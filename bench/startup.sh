#!/usr/bin/env bash
# bench/startup.sh [RUNS]: time from start to the main window mapped, and the
# resident memory once it is idle, of build/pitagoras against the smallest
# FLTK program that maps a window, the two run in turn. Needs an X display.
set -euo pipefail
runs=${1:-10}
build=$(cd "$(dirname "$0")/.." && pwd)/build

# Prints "<microseconds to mapped> <idle RSS in KB>".
measure() {
  local title=$1
  shift
  local t0 t1 pid rss
  t0=$(date +%s%N)
  "$@" &
  pid=$!
  "$build/wait_for_window" "$title" 20
  t1=$(date +%s%N)
  sleep 0.5
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(((t1 - t0) / 1000)) $rss"
}

stats() {  # min and median of one column of numbers
  sort -n | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s %s\n", v[1], m}'
}

program=$(mktemp) minimal=$(mktemp)
trap 'rm -f "$program" "$minimal"' EXIT
for ((i = 0; i < runs; ++i)); do
  measure "liczby pitagorejskie" "$build/pitagoras" >>"$program"
  measure "minimal" "$build/minimal_window" >>"$minimal"
done

read -r p_min p_med < <(cut -d' ' -f1 "$program" | stats)
read -r m_min m_med < <(cut -d' ' -f1 "$minimal" | stats)
read -r p_rss_min p_rss_med < <(cut -d' ' -f2 "$program" | stats)
read -r m_rss_min m_rss_med < <(cut -d' ' -f2 "$minimal" | stats)
echo "runs: $runs each"
awk -v pm="$p_min" -v pd="$p_med" -v mm="$m_min" -v md="$m_med" 'BEGIN {
  printf "start-up to mapped (ms)  pitagoras min %.1f median %.1f | minimal min %.1f median %.1f | ratio of minimums %.2f\n",
    pm / 1000, pd / 1000, mm / 1000, md / 1000, pm / mm }'
awk -v pm="$p_rss_min" -v pd="$p_rss_med" -v mm="$m_rss_min" -v md="$m_rss_med" 'BEGIN {
  printf "idle RSS (KB)            pitagoras min %d median %d | minimal min %d median %d | ratio of medians %.2f\n",
    pm, pd, mm, md, pd / md }'
