#!/usr/bin/env bash
# Installs with apt-get whatever is missing of the packages that only the
# tests need: ./test.sh installs them, ./run.sh does not. The record
# extension's library lets a test helper read the program's X requests.
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" libxtst-dev
