#!/usr/bin/env bash
# Builds the optimised build and runs the benchmarks: the engine's
# decode path against FFmpeg's and libopenmpt's own loops and the CPU cost of
# real-time playback, then the engine's effects chain against the ffmpeg
# program's filters, then the playlist store and the tag cell's titles against
# plain file reads, then the skinned list against QListWidget. They print
# ratios and exit 0 whatever the numbers are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target OmxAudioDecodeBench OmxAudioEffectsBench OmxPlaylistBench OmxListBench
build/bench/OmxAudioDecodeBench
echo
build/bench/OmxAudioEffectsBench
echo
build/bench/OmxPlaylistBench
echo
exec build/bench/OmxListBench
