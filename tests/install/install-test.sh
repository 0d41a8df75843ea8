#!/usr/bin/env bash
# Installs the built player into a temporary prefix as a system installation
# (its folders not writable by the user), checks the desktop's files with the
# desktop's own validators, starts the installed player on the test X server
# and closes it with a click on its close button, then packs the .deb from
# the same build. Argument: the build folder. Exit code 77: skipped.
set -euo pipefail
build=$1
[ -n "${OMX_TEST_DISPLAY:-}" ] || { echo "needs the test X server (OMX_TEST_DISPLAY)"; exit 77; }

work=$(mktemp -d)
player=''
cleanup() {
  [ -z "$player" ] || kill "$player" 2>/dev/null || true
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
[ "$(readlink "$prefix/bin/Ombrix")" = ../lib/ombrix/Ombrix ] || fail "bin/Ombrix is no link to lib/ombrix/Ombrix"
for file in Ombrix lib/libomxruntime.so Lumidor/Dovide.Lumidor.so Sonell/Dovide.Sonell.so Sonell/libomxcodecs.so \
  Marlet/Cell.Marlet.so; do
  [ -f "$prefix/lib/ombrix/$file" ] || fail "lib/ombrix/$file is missing"
done
for size in 16 32 48 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/ombrix.png" ] || fail "no $size pixel icon"
done
desktop-file-validate "$prefix/share/applications/io.github.ombrix.Ombrix.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/io.github.ombrix.Ombrix.metainfo.xml" >/dev/null ||
  fail "appstreamcli refuses the metainfo file"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$prefix/share/metainfo/io.github.ombrix.Ombrix.metainfo.xml" ||
  fail "the metainfo file names no licence"
grep -q '^License: GPL-3+$' "$prefix/share/doc/ombrix/copyright" || fail "no copyright file with the licence"

# A desktop user of a system installation: the installed folders are not
# theirs to write. Root may write anywhere, so then the player runs as nobody.
chmod -R a-w "$prefix"
chmod 755 "$work"
home=$work/home
mkdir -p "$home/config" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
# Thirty seconds of sound, long enough to still play when the title is read.
ffmpeg -loglevel error -f lavfi -i sine=duration=30 "$home/song.wav"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
"${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$OMX_TEST_DISPLAY" QT_QPA_PLATFORM=xcb PULSE_SERVER="$home/no-sound-server" \
  "$prefix/bin/Ombrix" "$home/song.wav" 2>"$work/player.err" &
player=$!

# The window takes the playing item's title once the installed audio cell
# has accepted the file and started it.
window=''
for _ in $(seq 300); do
  window=$(DISPLAY=$OMX_TEST_DISPLAY xdotool search --onlyvisible --pid "$player" --name '^song$' 2>/dev/null | head -1) ||
    true
  [ -n "$window" ] && break
  kill -0 "$player" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/player.err" >&2; fail "the installed player shows no window playing the song"; }
! grep -E "cannot be loaded|left out" "$work/player.err" || fail "the installed player misses some of its libraries"
settings=$home/config/Ombrix/Dovide.Lumidor.ini
for _ in $(seq 300); do [ -s "$settings" ] && break; sleep 0.1; done
[ -s "$settings" ] || fail "no settings file under \$XDG_CONFIG_HOME/Ombrix"
[ ! -e "$prefix/lib/ombrix/Lumidor/Dovide.Lumidor.ini" ] || fail "settings written into the installation"

# The close button's top-left corner is at (262, 11); aim 5 pixels in.
eval "$(DISPLAY=$OMX_TEST_DISPLAY xdotool getwindowgeometry --shell "$window")"
DISPLAY=$OMX_TEST_DISPLAY xdotool mousemove $((X + 267)) $((Y + 16)) click 1
status=0
wait "$player" || status=$?
player=''
[ "$status" -eq 0 ] || { cat "$work/player.err" >&2; fail "the player ended with $status"; }
[ -s "$home/config/Ombrix/Dovide.Lumidor.omx" ] || fail "no stored playlist under \$XDG_CONFIG_HOME/Ombrix"

# The package of what was just installed: no build, only packing.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack made no package"; }
deb=$(echo "$work"/deb/ombrix_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins qt6-wayland libavcodec libpulse0; do
  [[ $depends == *"$package"* ]] || fail "the package does not depend on $package: $depends"
done
contents=$(dpkg-deb -c "$deb")
[[ $contents == *" ./usr/lib/ombrix/Lumidor/Dovide.Lumidor.so"* ]] || fail "the package lacks the cells"
[[ $contents == *" ./usr/share/doc/ombrix/copyright"* ]] || fail "the package lacks its copyright file"
echo "installed, started, closed and packed"
