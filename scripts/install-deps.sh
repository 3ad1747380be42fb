#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test dependencies is missing.
set -euo pipefail
packages=(g++ cmake make libgtest-dev libbenchmark-dev libfltk1.3-dev fonts-liberation
          xvfb openbox xdotool xclip x11-utils python3
          libpng-dev dpkg-dev file desktop-file-utils
          libatk1.0-dev libatk-bridge2.0-dev pkg-config at-spi2-core dbus python3-pyatspi)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
