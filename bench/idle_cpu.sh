#!/usr/bin/env bash
# bench/idle_cpu.sh [SECONDS]: the CPU time (user + system), the wake-ups
# (voluntary context switches) and the resident memory at the end of
# build/pitagoras idle for SECONDS (10) with
# its main window mapped, with the accessibility bridge on, and off
# (NO_AT_BRIDGE=1) for comparison. Needs an X display; brings its own D-Bus
# session and accessibility bus, announced only on that session (not on the
# display's root window, which other programs would then find).
set -euo pipefail
seconds=${1:-10}
build=$(cd "$(dirname "$0")/.." && pwd)/build

if [[ -z ${PITAGORAS_IDLE_IN_SESSION:-} ]]; then
  PITAGORAS_IDLE_IN_SESSION=1 exec dbus-run-session -- "$0" "$@" 2>/dev/null
fi

env -u DISPLAY /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill $launcher 2>/dev/null' EXIT
sleep 1

# Prints "<CPU ms> <wake-ups> <RSS in KB> <bridge loaded: yes/no>" over the
# idle time.
measure() {
  local pid ticks0 ticks1 switches0 switches1 rss loaded=no
  "$@" &
  pid=$!
  "$build/wait_for_window" "liczby pitagorejskie" 20
  sleep 1
  read -r ticks0 < <(awk '{print $14 + $15}' "/proc/$pid/stat")
  switches0=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  sleep "$seconds"
  read -r ticks1 < <(awk '{print $14 + $15}' "/proc/$pid/stat")
  switches1=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  grep -q pitagoras-accessibility "/proc/$pid/maps" && loaded=yes
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(((ticks1 - ticks0) * 1000 / $(getconf CLK_TCK))) $((switches1 - switches0)) $rss $loaded"
}

read -r on_ms on_wakeups on_rss on_loaded < <(measure "$build/pitagoras")
read -r off_ms off_wakeups off_rss off_loaded < <(measure env NO_AT_BRIDGE=1 "$build/pitagoras")
[[ $on_loaded == yes && $off_loaded == no ]] || { echo "the bridge was not on and off as asked" >&2; exit 1; }
echo "idle for ${seconds} s   bridge on: CPU ${on_ms} ms, ${on_wakeups} wake-ups, RSS ${on_rss} KB |" \
     "bridge off: CPU ${off_ms} ms, ${off_wakeups} wake-ups, RSS ${off_rss} KB"
