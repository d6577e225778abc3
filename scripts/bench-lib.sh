# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benches: their sound servers and X servers, and one way of counting what a
# process costs (CPU and wake-ups of every thread, from /proc), so that every bench measures
# alike. Each bench sets $work (its scratch folder) before it starts a server.

# The processes under each pid given, the pids themselves included.
bench_tree() {
  local pid
  for pid in "$@"; do
    [ -d "/proc/$pid" ] || continue
    echo "$pid"
    bench_tree $(pgrep -P "$pid" 2>/dev/null || true)
  done
}

# One line a thread: name:tid, CPU nanoseconds, context switches (each one a wake-up).
bench_threads() {
  local pid task
  for pid in "$@"; do
    for task in /proc/"$pid"/task/*; do
      [ -r "$task/schedstat" ] || continue
      printf '%s:%s %s %s\n' "$(tr ' ' '_' <"$task/comm")" "${task##*/}" \
        "$(awk '{print $1}' "$task/schedstat")" \
        "$(awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' "$task/status")"
    done
  done | sort
}

# Measures the processes named (and those under them) for $1 seconds: prints each thread's
# wake-ups per second and CPU per minute, then a last line
# "total <ms CPU per minute> <wake-ups per second>".
bench_measure() {
  local seconds="$1" before after
  shift
  local pids
  pids="$(bench_tree "$@")"
  # shellcheck disable=SC2086
  before="$(bench_threads $pids)"
  sleep "$seconds"
  # shellcheck disable=SC2086
  after="$(bench_threads $pids)"
  join <(echo "$before") <(echo "$after") | awk -v t="$seconds" '
    { cpu += $4 - $2; wakes += $5 - $3
      printf "  %-22s %6.1f wake-ups/s %8.1f ms CPU/min\n", $1, ($5 - $3) / t, ($4 - $2) / 1e6 * 60 / t }
    END { printf "total %.1f %.2f\n", cpu / 1e6 * 60 / t, wakes / t }'
}

# Resident memory of the processes named and those under them, in MB.
bench_rss_mb() {
  local pid total=0 kb
  for pid in $(bench_tree "$@"); do
    kb="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)"
    total=$((total + ${kb:-0}))
  done
  awk -v k="$total" 'BEGIN {printf "%.1f\n", k / 1024}'
}

bench_median() {
  sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
}

# A PulseAudio server in a runtime folder of its own ($work/runtime-<name>), with a null sink as
# its default (it schedules by timer, as a sound card does), or with no sink when the second
# argument is "no-sink" (the bench loads its own). Sets XDG_RUNTIME_DIR and bench_server_pids.
bench_start_pulseaudio() {
  export XDG_RUNTIME_DIR="$work/runtime-$1"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset PULSE_SERVER
  local sink=(-L module-null-sink)
  [ "${2:-}" = no-sink ] && sink=()
  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit \
    -L module-native-protocol-unix "${sink[@]}" 2>/dev/null
  for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  bench_server_pids="$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
}

# PipeWire with its PulseAudio service (scripts/pipewire-session.sh), on a bus of its own, in a
# runtime folder of its own ($work/runtime-<name>), with a null sink as its default. Sets
# XDG_RUNTIME_DIR, PULSE_SERVER and bench_server_pids.
bench_start_pipewire() {
  source "$(dirname "${BASH_SOURCE[0]}")/pipewire-session.sh"
  export XDG_RUNTIME_DIR="$work/runtime-$1"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export TUVO_TEST_PIPEWIRE_RUNTIME="$XDG_RUNTIME_DIR"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$XDG_RUNTIME_DIR/bus" \
    4>>"$XDG_RUNTIME_DIR/pids"
  launch_pipewire
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  pactl load-module module-null-sink sink_name=bench >/dev/null
  for _ in $(seq 1 50); do pactl set-default-sink bench 2>/dev/null && break; sleep 0.1; done
  bench_server_pids="$(tail -n +2 "$XDG_RUNTIME_DIR/pids" | tr '\n' ' ')"
}

# Stops whichever sound server the bench started.
bench_stop_sound_server() {
  if [ -n "${TUVO_TEST_PIPEWIRE_RUNTIME:-}" ]; then
    stop_test_pipewire
    unset TUVO_TEST_PIPEWIRE_RUNTIME PULSE_SERVER
  fi
  pulseaudio --kill 2>/dev/null || true
}

# A session bus of its own; sets DBUS_SESSION_BUS_ADDRESS and bench_bus_pid.
bench_start_session_bus() {
  read -r DBUS_SESSION_BUS_ADDRESS bench_bus_pid < <(dbus-daemon --session --fork \
    --print-address=1 --print-pid=1 | paste -sd' ')
  export DBUS_SESSION_BUS_ADDRESS
}

# An X server of its own on display :$1; sets bench_xserver_pid.
bench_start_xvfb() {
  # -noreset: a server that starts over as its last client leaves refuses the next for a moment.
  Xvfb ":$1" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  bench_xserver_pid=$!
  for _ in $(seq 1 50); do DISPLAY=":$1" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # A server that answers and is not ours (the display was taken) would mix two runs' figures.
  if ! kill -0 "$bench_xserver_pid" 2>/dev/null; then
    echo "bench: the X server :$1 did not start (is the display taken?)" >&2
    return 1
  fi
}

# Whether one of the processes named (or under them) has a stream on the sound server that is
# playing (not corked).
bench_stream_plays() {
  local pids
  pids="$(bench_tree "$@" | tr '\n' ' ')"
  pactl list sink-inputs 2>/dev/null | awk -v pids=" $pids" '
    /^Sink Input/ { corked = ""; pid = "" }
    /Corked:/ { corked = $2 }
    /application.process.id = / { gsub(/"/, "", $3); pid = $3
      if (corked == "no" && index(pids, " " pid " ")) found = 1 }
    END { exit found ? 0 : 1 }'
}
