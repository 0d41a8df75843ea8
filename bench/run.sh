#!/usr/bin/env bash
# Builds the optimised build and runs the audio decode benchmark: the engine's
# decode path against FFmpeg's and libopenmpt's own loops, and the CPU cost of
# real-time playback. It prints ratios and exits 0 whatever the numbers are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target OmxAudioDecodeBench
exec build/bench/OmxAudioDecodeBench
