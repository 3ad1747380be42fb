#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${CI:+-DCMAKE_CXX_FLAGS=-Werror}
cmake --build build -j"$(nproc)"
cd build && ctest --output-on-failure -j"$(nproc)"
