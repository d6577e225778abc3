# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test: PipeWire with WirePlumber and its PulseAudio service, as Debian's
# desktops play sound, in a runtime folder and on a D-Bus bus of the run's own. Its default sink
# is a pipe like the PulseAudio test server's. The graph runs at 44.1 kHz, so CD audio arrives
# bit-exact and every sample tells its place; a desktop's runs at 48 kHz and resamples.
# The caller stops it (stop_test_pipewire) when it is done.
launch_pipewire() {
  local runtime="$TUVO_TEST_PIPEWIRE_RUNTIME"
  (
    export XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config"
    export XDG_STATE_HOME="$runtime/state" DBUS_SESSION_BUS_ADDRESS="$(cat "$runtime/bus")"
    unset PULSE_SERVER PIPEWIRE_REMOTE
    pipewire >"$runtime/pipewire.log" 2>&1 &
    echo $! >>"$runtime/pids"
    for _ in $(seq 1 50); do [ -S "$runtime/pipewire-0" ] && break; sleep 0.1; done
    wireplumber >"$runtime/wireplumber.log" 2>&1 &
    echo $! >>"$runtime/pids"
    pipewire-pulse >"$runtime/pipewire-pulse.log" 2>&1 &
    echo $! >>"$runtime/pids"
  )
  for _ in $(seq 1 50); do
    pipewire_pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
}

pipewire_pactl() {
  pactl -s "unix:$TUVO_TEST_PIPEWIRE_RUNTIME/pulse/native" "$@"
}

load_pipewire_pipe_sink() {
  pipewire_pactl load-module module-pipe-sink file="$TUVO_TEST_PIPEWIRE_RUNTIME/tuvo.pipe" \
    sink_name=tuvo_pipe format=s16le rate=44100 channels=2 >/dev/null || return 1
  # WirePlumber takes a moment to see the new sink before it can be the default.
  for _ in $(seq 1 50); do
    pipewire_pactl set-default-sink tuvo_pipe 2>/dev/null &&
      pipewire_pactl set-sink-volume tuvo_pipe 100% && return 0
    sleep 0.1
  done
  return 1
}

# A null sink beside the pipe sink: the sound tests that must hear every sample frame from the
# first record its monitor, as the pipe sink now and then loses the first two cycles it plays.
load_pipewire_null_sink() {
  pipewire_pactl load-module module-null-sink sink_name=tuvo_null format=s16le rate=44100 \
    channels=2 >/dev/null || return 1
  for _ in $(seq 1 50); do
    pipewire_pactl set-sink-volume tuvo_null 100% 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

start_test_pipewire() {
  command -v pipewire >/dev/null && command -v wireplumber >/dev/null &&
    command -v pipewire-pulse >/dev/null || return 1
  export TUVO_TEST_PIPEWIRE_RUNTIME="$(mktemp -d)"
  local runtime="$TUVO_TEST_PIPEWIRE_RUNTIME"
  chmod 700 "$runtime"
  mkdir -p "$runtime/config/pipewire/pipewire.conf.d"
  printf 'context.properties = {\n  default.clock.rate = 44100\n  default.clock.allowed-rates = [ 44100 ]\n}\n' \
    >"$runtime/config/pipewire/pipewire.conf.d/tuvo-test.conf"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$runtime/bus" 4>>"$runtime/pids" ||
    return 1
  launch_pipewire
  pipewire_pactl info >/dev/null 2>&1 || { echo "pipewire-pulse did not start" >&2; return 1; }
  mkfifo "$runtime/tuvo.pipe" && load_pipewire_pipe_sink || {
    echo "PipeWire's pulse service has no pipe sink" >&2
    return 1
  }
  load_pipewire_null_sink || { echo "PipeWire's pulse service has no null sink" >&2; return 1; }
  export TUVO_TEST_PIPEWIRE_PIPE="$runtime/tuvo.pipe"
}

stop_pipewire_processes() {
  [ -f "$TUVO_TEST_PIPEWIRE_RUNTIME/pids" ] || return 0
  # The bus (first in the file) stays; the servers go.
  tail -n +2 "$TUVO_TEST_PIPEWIRE_RUNTIME/pids" | xargs -r kill 2>/dev/null || true
  head -n 1 "$TUVO_TEST_PIPEWIRE_RUNTIME/pids" >"$TUVO_TEST_PIPEWIRE_RUNTIME/pids.bus"
  mv "$TUVO_TEST_PIPEWIRE_RUNTIME/pids.bus" "$TUVO_TEST_PIPEWIRE_RUNTIME/pids"
  for _ in $(seq 1 50); do
    pipewire_pactl info >/dev/null 2>&1 || break
    sleep 0.1
  done
}

stop_test_pipewire() {
  [ -n "${TUVO_TEST_PIPEWIRE_RUNTIME:-}" ] || return 0
  stop_pipewire_processes
  xargs -r kill <"$TUVO_TEST_PIPEWIRE_RUNTIME/pids" 2>/dev/null || true
  rm -rf "$TUVO_TEST_PIPEWIRE_RUNTIME"
}

# The whole PipeWire session goes away and comes back, as on an update: for the tests that play
# on through it.
restart_test_pipewire() {
  stop_pipewire_processes
  launch_pipewire
  load_pipewire_pipe_sink && load_pipewire_null_sink
}
