#!/usr/bin/env bash
# Installs what is missing, builds Brillor with its tests and benchmarks, runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRILLOR_TESTS=ON -DBRILLOR_BENCH=ON >/dev/null
cmake --build build-debug -j "$jobs"
export QT_QPA_PLATFORM=offscreen
# Without a display, an X server of its own gives the OpenGL pixel tests a GL context.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a ctest --test-dir build-debug --output-on-failure -j "$jobs" --timeout 300
else
  ctest --test-dir build-debug --output-on-failure -j "$jobs" --timeout 300
fi
