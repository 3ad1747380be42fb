#!/usr/bin/env bash
# Installs what is missing, builds everything twice (as shipped, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in
# both builds. The tests that need a display run on a private Xvfb server
# with the openbox window manager, started here and always stopped.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/install-test-deps.sh
# Every include keeps to the layout table of README.md, and every C++ file
# is as clang-format writes it.
scripts/check-layers.py
find bench draw search store tests tools ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format-19 --dry-run --Werror
werror=${CI:+-DCMAKE_CXX_FLAGS=-Werror}

pids=()
stop_display() { ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null || true; }
trap stop_display EXIT
source scripts/xvfb.sh
start_xvfb -dpi 96
pids+=("$XVFB_PID")
coproc scripts/openbox.sh 2>/dev/null
pids+=("$COPROC_PID")
if ! read -r -t 30 _ <&"${COPROC[0]}"; then
  echo "openbox did not start" >&2
  exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $werror
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j"$(nproc)")

# Leaks of the system's libraries (fontconfig, Xlib) are theirs; ours are not.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITAGORAS_SANITIZE=ON $werror
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ctest --output-on-failure -j"$(nproc)")

# The core alone, with FLTK, libpng and Google Benchmark hidden: it builds and passes
# without them.
cmake -S . -B build-core -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_FLTK=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON $werror
cmake --build build-core -j"$(nproc)"
(cd build-core && ctest --output-on-failure -j"$(nproc)")
