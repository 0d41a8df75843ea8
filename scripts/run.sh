#!/usr/bin/env bash
# Installs what is missing, builds the player (only what it needs: no tests,
# benchmarks or tools) and starts it with the given arguments (a file, a
# folder or a stream address).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target player
exec build/bin/Ombrix "$@"
