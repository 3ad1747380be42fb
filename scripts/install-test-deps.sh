#!/usr/bin/env bash
# Installs with apt-get whatever only the tests need and is missing: programs
# that play the desktop's part. One name a line, in alphabetical order.
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" \
  x11-xserver-utils \
  xsettingsd
