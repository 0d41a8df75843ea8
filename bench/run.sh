#!/usr/bin/env bash
# Builds the optimised build and runs the benchmarks: the engine's
# decode path against FFmpeg's and libopenmpt's own loops and the CPU cost of
# real-time playback, then the engine's effects chain against the ffmpeg
# program's filters, then the gaps between tracks and the CPU of playing each
# named to follow against started one by one, then the playlist store and the
# tag cell's titles against plain file reads, then adding a 20,000-file tree
# from the file browser against walking it and reading its tags, then the
# skinned list against QListWidget, then keys,
# clicks and an edit in a 100,000-item playlist in the player against the bare
# list, then the player's start-up against a minimal Qt program, then the
# player's CPU while playing against the audio cell alone and idle (both on a
# virtual X server when there is no display), and the audio cell's fuzz
# targets' inputs per second against a small parser's target (built with the
# fuzz preset). They print ratios and exit 0
# whatever the numbers are, except the playlist's keys, which say when they
# miss a target; the script goes on then.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target OmxAudioDecodeBench OmxAudioEffectsBench OmxPlaylistBench OmxListBench \
  OmxSaverBench OmxStartupBench OmxPlaybackCpuBench OmxGaplessBench OmxBrowserAddBench OmxFuzzRateBench
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_audio_file fuzz_audio_impulses fuzz_replay_gain
build/bench/OmxAudioDecodeBench
echo
build/bench/OmxAudioEffectsBench
echo
build/bench/OmxGaplessBench
echo
build/bench/OmxPlaylistBench
echo
build/bench/OmxBrowserAddBench
echo
build/bench/OmxListBench
echo
build/bench/OmxSaverBench || echo "OmxSaverBench: a target was missed"
echo
build/bench/OmxFuzzRateBench build-fuzz/fuzz fuzz/corpus
echo
if [ -n "${DISPLAY:-}" ]; then
  build/bench/OmxStartupBench
  echo
  exec build/bench/OmxPlaybackCpuBench
fi
xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/OmxStartupBench
echo
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/OmxPlaybackCpuBench
