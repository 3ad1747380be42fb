#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The tests
# that need a display run on a private Xvfb server with the openbox window
# manager, started here and always stopped.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${CI:+-DCMAKE_CXX_FLAGS=-Werror}
cmake --build build -j"$(nproc)"

display=
for n in 91 92 93 94; do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=:$n; break; fi
done
[[ -n $display ]] || { echo "no free X display among :91-:94" >&2; exit 1; }
pids=()
stop_display() { ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null || true; }
trap stop_display EXIT
Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

(cd build && ctest --output-on-failure -j"$(nproc)")
