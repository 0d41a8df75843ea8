#!/usr/bin/env bash
# Plays twenty short tracks of every base format for ten minutes, each named
# to follow the one before, through a PulseAudio daemon of its own whose sink
# writes into a pipe, while two busy loops load the machine; the optimised
# build's soak test then checks every track was heard in full and the
# position never stood still. OMX_SOAK_SECONDS sets another length.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target audio_soak_tests
pulse=$(mktemp -d) pulsepid=''
cleanup() {
  kill $pulsepid 2>/dev/null || true
  rm -rf "$pulse"
}
trap cleanup EXIT
HOME=$pulse XDG_RUNTIME_DIR=$pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --use-pid-file=no --log-target=file:"$pulse/log" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" \
  --load="module-pipe-sink file=$pulse/sink.pipe format=s16le rate=44100 channels=2 use_system_clock_for_timing=yes" &
pulsepid=$!
for _ in $(seq 100); do [ -S "$pulse/native" ] && [ -p "$pulse/sink.pipe" ] && break; sleep 0.1; done
OMX_SOAK_SECONDS=${OMX_SOAK_SECONDS:-600} OMX_TEST_PULSE_SERVER="unix:$pulse/native" \
  OMX_TEST_PULSE_PIPE="$pulse/sink.pipe" QT_QPA_PLATFORM=offscreen build/tests/bin/audio_soak_tests
