#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the sanitizers and runs each for
# a while (default 60 seconds), starting from its seed corpus. Each run's
# output goes to build-fuzz/logs/<target>.log; a finding prints its log and
# fails the script. OMX_FUZZ_SEED fixes libFuzzer's random seed (0 or unset:
# a new seed every run), so a run can be repeated exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
seed=${OMX_FUZZ_SEED:-0}
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets
mkdir -p build-fuzz/logs
for target in build-fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  work=build-fuzz/corpus/$name
  log=build-fuzz/logs/$name.log
  mkdir -p "$work"
  if ! "$target" -max_total_time="$seconds" -seed="$seed" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$name: finding, see $log and the crash file it names" >&2
    exit 1
  fi
  echo "fuzz_$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -n 1), no finding"
done
