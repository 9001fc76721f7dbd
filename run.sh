#!/usr/bin/env bash
# Installs what is missing, builds Brillor and starts it with its built-in demo show.
# Extra arguments go to brillor (for example --home DIR).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRILLOR_TESTS=OFF -DBRILLOR_BENCH=OFF >/dev/null
cmake --build build -j "$jobs" --target brillor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec ./build/brillor "$@"
