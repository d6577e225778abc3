# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test: a PulseAudio server of the test run's own, in a fresh runtime folder,
# whose default sink is a pipe that hands the stream on bit-exact (at real-time pace) to the
# tests that read it. The caller stops it (stop_test_sound_server) when it is done.
source "$(dirname "${BASH_SOURCE[0]}")/pipewire-session.sh"
launch_sound_server() {
  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit \
    -L module-native-protocol-unix 2>/dev/null || true
  for _ in $(seq 1 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
}

load_pipe_sink() {
  pactl load-module module-pipe-sink file="$XDG_RUNTIME_DIR/tuvo.pipe" sink_name=tuvo_pipe \
    format=s16le rate=44100 channels=2 use_system_clock_for_timing=yes >/dev/null &&
    pactl set-default-sink tuvo_pipe && pactl set-sink-volume tuvo_pipe 100%
}

start_test_sound_server() {
  export XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset PULSE_SERVER
  launch_sound_server
  if ! pactl info >/dev/null 2>&1; then
    echo "no test sound server (pulseaudio did not start)" >&2
    return 1
  fi
  if mkfifo "$XDG_RUNTIME_DIR/tuvo.pipe" && load_pipe_sink; then
    export TUVO_TEST_PIPE="$XDG_RUNTIME_DIR/tuvo.pipe"
  else
    echo "the test sound server has no pipe sink" >&2
    return 1
  fi
}

stop_test_sound_server() {
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
}

# The server goes away and comes back, as on an update of the sound system: for the tests that
# play on through it. The tests that run on PipeWire restart that.
restart_test_sound_server() {
  if [ "${TUVO_TEST_SOUND_SERVER:-}" = pipewire ]; then
    restart_test_pipewire
    return
  fi
  pulseaudio --kill 2>/dev/null || true
  for _ in $(seq 1 50); do
    pactl info >/dev/null 2>&1 || break
    sleep 0.1
  done
  launch_sound_server
  load_pipe_sink
}
