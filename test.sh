#!/usr/bin/env bash
# Installs what is missing, then builds and tests three ways: as shipped
# (GCC), with AddressSanitizer and UndefinedBehaviorSanitizer (clang, with
# the fuzz targets, which then run from a fixed seed), and the core alone.
# The tests that need a display run on a private Xvfb server with the
# openbox window manager, started here and always stopped. Last, nothing
# that was started here may still be running.
set -euo pipefail
cd "$(dirname "$0")"
start=$SECONDS
scripts/install-deps.sh
scripts/install-test-deps.sh
echo "test.sh: installing took $((SECONDS - start)) s"
# Every include keeps to the layout table of README.md, and every C++ file
# is as clang-format writes it.
scripts/check-layers.py
find bench draw save search store tests tools ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format-19 --dry-run --Werror
werror=${CI:+-DCMAKE_CXX_FLAGS=-Werror}

# Whatever is started from here inherits this mark in its environment, so
# that what outlives the tests can be found.
export PITAGORAS_TEST_RUN=$$.$(date +%s%N)
source scripts/leftovers.sh

pids=()
stop_display() {
  if ((${#pids[@]})); then kill "${pids[@]}" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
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

# stage WHAT COMMAND...: runs the command and says how long it took.
stage() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $what took $((SECONDS - start)) s"
}

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" $werror
  cmake --build "$dir" -j"$(nproc)"
}

# run_tests DIR CTEST-ARGS...
run_tests() {
  local dir=$1
  shift
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)" "$@")
}

# build DIR CMAKE-ARGS...: configures, builds and runs the tests but the fuzz runs.
build() {
  stage "building $1" configure_and_build "$@"
  stage "the tests of $1" run_tests "$1" -LE fuzz
}

build build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++

# Leaks of the system's libraries (fontconfig, Xlib) are theirs; ours are not.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-19 \
  -DPITAGORAS_SANITIZE=ON -DPITAGORAS_FUZZ=ON
stage "the fuzz runs" run_tests build-asan -L fuzz

# The core alone, with FLTK, libpng and Google Benchmark hidden: it builds
# and passes without them.
build build-core -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_DISABLE_FIND_PACKAGE_FLTK=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON

stop_display
pids=()
fail_on_leftovers
