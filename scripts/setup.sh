#!/usr/bin/env bash
# Installs the Debian packages the player needs to build, run and test.
# Idempotent: prints nothing and touches nothing when every package is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang clang-format libclang-rt-14-dev libfuzzer-14-dev
  qt6-base-dev qt6-wayland libgl-dev libfontconfig-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libopenmpt-dev libsoundtouch-dev libpulse-dev libasound2-dev
  libflac-dev libopusfile-dev libtag1-dev
  pulseaudio ffmpeg stress
  libgtest-dev
  libx11-dev libxcb1-dev
  xvfb xauth xdotool x11-xkb-utils x11-utils openbox fonts-dejavu-core fonts-liberation trayer dbus playerctl
  xdg-utils desktop-file-utils appstream dpkg-dev
  weston xwayland
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
