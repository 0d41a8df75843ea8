#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, then fuzzes each parser briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Services the tests need, ended when this script ends.
xvfb='' trayerpid='' pulsepid='' displayfile='' pulse='' buspid='' westonpid='' wayland=''
cleanup() {
  kill $trayerpid $xvfb $pulsepid $buspid $westonpid 2>/dev/null || true
  rm -rf "$displayfile" "$pulse" "$wayland"
}
trap cleanup EXIT

# A virtual X server for the tests that need a real one (they find it in
# OMX_TEST_DISPLAY; everything else renders offscreen).
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export OMX_TEST_DISPLAY=":$(cat "$displayfile")"

# A notification area on that display, docked at its top right corner, for
# the tray icon's tests.
DISPLAY=$OMX_TEST_DISPLAY trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
  >/dev/null 2>&1 &
trayerpid=$!

# A PulseAudio daemon of the tests' own, whose only sink writes what it plays
# into a pipe (OMX_TEST_PULSE_SERVER, OMX_TEST_PULSE_PIPE). Other tests find
# no sound server and play to the no-sound device.
pulse=$(mktemp -d)
source scripts/pipe-sound-server.sh
start_pipe_sound_server "$pulse"
export OMX_TEST_PULSE_SERVER="unix:$pulse/native" OMX_TEST_PULSE_PIPE="$pulse/sink.pipe"

# A session bus of the tests' own, on which the player offers itself to
# media keys.
bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1)
buspid=$(sed -n 2p <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
# A headless Wayland compositor with a runtime folder of its own, for the
# player's start on Wayland alone (OMX_TEST_WAYLAND_DISPLAY, the socket's
# path), and the X server it runs for X programs, for a start that finds
# both (OMX_TEST_XWAYLAND_DISPLAY). Without weston those tests skip.
if command -v weston >/dev/null; then
  wayland=$(mktemp -d)
  chmod 700 "$wayland"
  xwayland=()
  command -v Xwayland >/dev/null && xwayland=(--xwayland)
  XDG_RUNTIME_DIR=$wayland weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
    "${xwayland[@]}" --log="$wayland/log" >/dev/null 2>&1 &
  westonpid=$!
  for _ in $(seq 100); do [ -S "$wayland/wayland-test" ] && break; sleep 0.1; done
  [ -S "$wayland/wayland-test" ] && export OMX_TEST_WAYLAND_DISPLAY="$wayland/wayland-test"
  for _ in $(seq 50); do grep -q 'xserver listening on display' "$wayland/log" 2>/dev/null && break; sleep 0.1; done
  xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$wayland/log" 2>/dev/null)
  [ -n "$xdisplay" ] && export OMX_TEST_XWAYLAND_DISPLAY=$xdisplay
fi

# No accessibility bus: Qt would look for one over the session bus in every
# test that shows a widget. The screen-reader test starts a bus of its own
# (tests/ui/accessibility/run-player.sh).
export AT_SPI_BUS_ADDRESS=unix:path=/nonexistent/at-spi-bus

# Allocations keep their whole stacks in the tests: the leak suppressions
# name frames inside Qt, which keeps no frame pointers.
ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" ctest --preset asan

# A short libFuzzer run of every parser of outside input, from its seeds, with
# a fixed seed so that a finding here can be repeated.
OMX_FUZZ_SEED=1 bash scripts/fuzz.sh 10
