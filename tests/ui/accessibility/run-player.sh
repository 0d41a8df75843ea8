#!/usr/bin/env bash
# The real player on the test X server, read and driven through the
# accessibility bus as a screen reader does (screen-reader.py). The bus is
# the test's own: a private session bus, on it the accessibility bus
# launcher, and its address given to the player and the reader alone.
# Arguments: the build's bin folder and the user-interface plug-in.
set -euo pipefail
bin=$1 plugin=$2
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
# The system's Python, which the Debian packages of pyatspi extend.
python=/usr/bin/python3
skip() { echo "skipped: $1"; exit 77; }
[ -n "${OMX_TEST_DISPLAY:-}" ] || skip "needs the test X server (OMX_TEST_DISPLAY)"
[ -x "$launcher" ] || skip "needs at-spi2-core ($launcher)"
"$python" -c 'import pyatspi' 2>/dev/null || skip "needs python3-pyatspi"

folder=$(mktemp -d) buspid='' launcherpid='' playerpid=''
cleanup() {
  kill $playerpid $launcherpid $buspid 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT

# An installation of the player's own, so its settings and playlist stay in
# the test's folder.
cp "$bin/Ombrix" "$folder/"
ln -s "$bin/lib" "$folder/lib"
mkdir "$folder/Lumidor" "$folder/Sonell" "$folder/Marlet" "$folder/music" "$folder/home"
mkdir -m 700 "$folder/run"
cp "$plugin" "$folder/Lumidor/Dovide.Lumidor.so"
ln -s "$bin"/Lumidor/libomxlyricsnet.so "$folder/Lumidor/"
ln -s "$bin"/Sonell/* "$folder/Sonell/"
ln -s "$bin"/Marlet/* "$folder/Marlet/"
# Three seconds of silence each, long enough to be seen playing.
for name in First Second Third; do
  "$python" -c 'import sys, wave
w = wave.open(sys.argv[1], "wb"); w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
w.writeframes(bytes(2 * 8000 * 3))' "$folder/music/$name.wav"
done

bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1)
buspid=$(sed -n 2p <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
# Without DISPLAY the launcher leaves the shared test display's root window
# alone (it would name its bus there for every program); its socket goes to
# the test's folder.
mkdir -m 700 "$folder/a11y"
env -u DISPLAY -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$folder/a11y" "$launcher" --launch-immediately \
  >"$folder/launcher.log" 2>&1 &
launcherpid=$!
address=''
for _ in $(seq 100); do
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    2>/dev/null | tr -d ' ') && [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "the accessibility bus did not start"; cat "$folder/launcher.log"; exit 1; }
# The reader goes straight to the bus; the player finds it through the
# session bus, as on a desktop (Qt does not register on a bus named to it by
# AT_SPI_BUS_ADDRESS alone).
export AT_SPI_BUS_ADDRESS=$address

env -u AT_SPI_BUS_ADDRESS DISPLAY=$OMX_TEST_DISPLAY QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 HOME="$folder/home" \
  XDG_RUNTIME_DIR="$folder/run" XDG_CONFIG_HOME="$folder/home/.config" XDG_DATA_HOME="$folder/home/.local/share" \
  PULSE_SERVER="$folder/no-sound-server" \
  "$folder/Ombrix" "$folder/music/First.wav" "$folder/music/Second.wav" "$folder/music/Third.wav" &
playerpid=$!

status=0
"$python" "$here/screen-reader.py" "$playerpid" || status=$?
# The reader ends the player with its Close button; it must go by itself.
for _ in $(seq 100); do kill -0 $playerpid 2>/dev/null || break; sleep 0.1; done
if kill -0 $playerpid 2>/dev/null; then
  echo "the player is still running after Close"
  exit 1
fi
player=0
wait $playerpid || player=$?
playerpid=''
[ $player -eq 0 ] || { echo "the player ended with exit code $player"; exit 1; }
[ $status -eq 0 ] || exit $status
# The volume the reader set went through the player's own command, which
# stores it on the way out.
grep -q '^MusicVolume=35' "$folder/Lumidor/Dovide.Lumidor.ini" || {
  echo "the stored volume is not the one the reader set:"
  grep MusicVolume "$folder/Lumidor/Dovide.Lumidor.ini" || true
  exit 1
}
