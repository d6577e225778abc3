#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tests/app/screen_reader_test.py as a screen reader meets the player: a private session
# bus, the accessibility bus on it (at-spi-bus-launcher with its registry), and an X server of
# its own. Usage: screen-reader-session.sh PLAYER
set -euo pipefail
player=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
if [ -z "$launcher" ] || ! command -v Xvfb >/dev/null || ! command -v dbus-run-session >/dev/null ||
   ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "no accessibility bus here (at-spi2-core, python3-pyatspi, xvfb, dbus): scripts/setup installs them" >&2
  [ -n "${TUVO_TEST_REQUIRE_SERVERS:-}" ] && exit 1
  exit 77
fi

if [ -z "${TUVO_INSIDE_SESSION:-}" ]; then
  export TUVO_INSIDE_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
trap 'kill $bus $xvfb 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$display_file")"
/usr/bin/python3 "$here/screen_reader_test.py" "$player"
