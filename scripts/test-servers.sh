# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test and scripts/tsan: the servers the tests need (PulseAudio and PipeWire's
# PulseAudio service, a D-Bus daemon, a headless Wayland compositor), started for this run and stopped when the shell
# exits. A server that cannot start fails the run; TUVO_ALLOW_MISSING_SERVERS=1 runs the rest
# and skips the tests that need it.
source scripts/sound-server.sh
source scripts/wayland-session.sh

missing_server() {
  if [ "${TUVO_ALLOW_MISSING_SERVERS:-0}" = 1 ]; then
    echo "tuvo32 tests: $1: its tests are skipped (TUVO_ALLOW_MISSING_SERVERS=1)" >&2
  else
    echo "tuvo32 tests: $1; TUVO_ALLOW_MISSING_SERVERS=1 runs the other tests without it" >&2
    exit 1
  fi
}

start_test_servers() {
  [ "${TUVO_ALLOW_MISSING_SERVERS:-0}" = 1 ] || export TUVO_TEST_REQUIRE_SERVERS=1
  trap 'stop_test_compositor; stop_test_pipewire; stop_test_sound_server' EXIT
  start_test_sound_server || missing_server "no test sound server"
  start_test_pipewire || missing_server "no PipeWire session (pipewire, wireplumber, pipewire-pulse)"
  command -v dbus-daemon >/dev/null || missing_server "no dbus-daemon for the media controls"
  if [ "${1:-}" != sound-only ]; then
    start_test_compositor || missing_server "no headless Weston for the Wayland session"
  fi
}

# After a failed run: whether the sound servers still run, and the last of what PipeWire's
# processes logged, so a server that died in a test is told from a program that did not play.
say_test_servers_state() {
  echo "== the test sound servers"
  if pactl info >/dev/null 2>&1; then echo "PulseAudio: answers"; else echo "PulseAudio: does not answer"; fi
  if [ -n "${TUVO_TEST_PIPEWIRE_RUNTIME:-}" ]; then
    if pipewire_pactl info >/dev/null 2>&1; then echo "PipeWire: answers"; else echo "PipeWire: does not answer"; fi
    local log
    for log in "$TUVO_TEST_PIPEWIRE_RUNTIME"/*.log; do
      [ -s "$log" ] || continue
      echo "-- $(basename "$log"), its last lines"
      tail -n 20 "$log"
    done
  fi
  # A server that crashed leaves no word in its log; the kernel's may name it.
  dmesg 2>/dev/null | grep -E 'pipewire|pulseaudio' | tail -n 5 || true
}
