#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while
# (default 60 seconds), starting from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets
for target in build-fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  "$target" -max_total_time="$seconds" "$work" "fuzz/corpus/$name"
done
