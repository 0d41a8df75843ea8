#!/usr/bin/env bash
# Starts the player again and again on an X server and counts the starts
# whose window appears, the ones that die first (with what they printed) and
# the ones that neither show a window nor end. Each start is stopped with
# SIGTERM once its window is mapped, as a session ending stops it.
#
#   tools/start-loop.sh BIN_DIR [STARTS] [DISPLAY]
#
# BIN_DIR is a build's bin folder (build-asan/bin). Without a display a
# virtual X server of its own is started; with no other client on it, it
# resets each time a player ends, as a bare test server does. Prints one line
# of figures; the exit status is 1 when any start failed.
set -uo pipefail
bin=$(realpath "$1")
starts=${2:-200}
display=${3:-}

work=$(mktemp -d)
xvfb=''
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$display" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(cat "$work/display")"
fi

# A program folder of its own, so the settings and playlist are written
# there, and a runtime folder of its own for the instance lock and socket.
program="$work/program"
mkdir -p "$program" "$work/runtime"
chmod 700 "$work/runtime"
cp "$bin/Ombrix" "$program/"
ln -s "$bin/lib" "$program/lib"
for cell in Lumidor Sonell Marlet; do cp -r "$bin/$cell" "$program/"; done
rm -f "$program"/Lumidor/*.ini "$program"/Lumidor/*.omx

export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" PULSE_SERVER="$work/no-sound-server"


shown=0 died=0 hung=0
for i in $(seq "$starts"); do
  "$program/Ombrix" >"$work/out" 2>&1 &
  pid=$!
  outcome=hung
  for _ in $(seq 600); do
    # An ended child stays a zombie until it is waited for.
    state=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)
    if [ -z "$state" ] || [ "$state" = Z ]; then
      outcome=died
      break
    fi
    if [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ]; then
      outcome=shown
      break
    fi
    sleep 0.05
  done
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  case $outcome in
    shown) shown=$((shown + 1)) ;;
    died)
      died=$((died + 1))
      echo "start $i died:" >&2
      sed 's/^/  /' "$work/out" | head -20 >&2
      ;;
    hung)
      hung=$((hung + 1))
      echo "start $i showed no window in 30 s" >&2
      ;;
  esac
done
echo "starts $starts, window shown $shown, died at once $died, no window $hung"
[ "$shown" -eq "$starts" ]
