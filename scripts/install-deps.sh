#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test dependencies is missing.
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" \
  g++ cmake make gettext libgtest-dev libbenchmark-dev libfltk1.3-dev fonts-liberation \
  xvfb openbox xdotool xclip x11-utils python3 \
  libpng-dev dpkg-dev file desktop-file-utils \
  icewm lintian appstream x11-apps man-db \
  libatk1.0-dev libatk-bridge2.0-dev pkg-config at-spi2-core dbus python3-pyatspi \
  libsystemd-dev
