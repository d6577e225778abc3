# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test: a headless Weston of the test run's own, without XWayland, for the
# tests that run the player natively on Wayland. Stopped when the shell exits.
start_test_compositor() {
  local socket="$XDG_RUNTIME_DIR/wayland-tuvo-test"
  weston --backend=headless-backend.so --socket=wayland-tuvo-test --idle-time=0 \
    --width=1024 --height=768 --no-config >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
  TUVO_TEST_COMPOSITOR_PID=$!
  for _ in $(seq 1 50); do
    [ -S "$socket" ] && break
    sleep 0.1
  done
  if [ ! -S "$socket" ]; then
    kill "$TUVO_TEST_COMPOSITOR_PID" 2>/dev/null || true
    return 1
  fi
  export TUVO_TEST_WAYLAND_DISPLAY="$socket"
}

stop_test_compositor() {
  [ -n "${TUVO_TEST_COMPOSITOR_PID:-}" ] && kill "$TUVO_TEST_COMPOSITOR_PID" 2>/dev/null || true
}
