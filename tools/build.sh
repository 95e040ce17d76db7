#!/usr/bin/env bash
# Configures and builds Quvelin into build/ (or build-sanitize/ with SANITIZE=1).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${SANITIZE:-0}" = "1" ]; then
  dir=build-sanitize
  flags=(-DQUVELIN_SANITIZE=ON)
else
  dir=build
  flags=()
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUVELIN_BUILD_BENCHMARKS=ON -DQUVELIN_DEVELOPER_TOOLS=ON "${flags[@]}" >&2
cmake --build "$dir" -j"$(nproc)" >&2
echo "$dir"
