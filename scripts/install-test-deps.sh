#!/usr/bin/env bash
# Installs with apt-get whatever only the tests need and is missing: the
# formatter, the second compiler with libFuzzer's runtime (only recommended
# by clang, so named here), programs that play the desktop's part (settings
# daemons, a clipboard manager, a screen reader), Python's D-Bus and GLib
# modules, in which the tests' stand-in for the desktop's portal is written,
# and the X record extension's library, with which a test helper reads the
# program's X requests. One name a line, in alphabetical order. Then the
# Polish locale, in which the tests see the platform's texts in Polish.
set -euo pipefail
"$(dirname "$0")/install-missing.sh" \
  clang-19 \
  clang-format-19 \
  libclang-rt-19-dev \
  libxtst-dev \
  locales \
  orca \
  python3-dbus \
  python3-gi \
  x11-xserver-utils \
  xfce4-settings \
  xsettingsd
locale -a | grep -qx pl_PL.utf8 || localedef -i pl_PL -c -f UTF-8 pl_PL.UTF-8
