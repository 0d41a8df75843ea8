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
source scripts/pipe-sound-server.sh
start_pipe_sound_server "$pulse"
OMX_SOAK_SECONDS=${OMX_SOAK_SECONDS:-600} OMX_TEST_PULSE_SERVER="unix:$pulse/native" \
  OMX_TEST_PULSE_PIPE="$pulse/sink.pipe" QT_QPA_PLATFORM=offscreen build/tests/bin/audio_soak_tests
