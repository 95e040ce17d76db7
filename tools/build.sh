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
# ccache, when there, shares compiled objects between work trees of one clone.
if command -v ccache >/dev/null; then
  launcher="env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;ccache"
  flags+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_C_COMPILER_LAUNCHER=$launcher")
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUVELIN_BUILD_BENCHMARKS=ON -DQUVELIN_DEVELOPER_TOOLS=ON "${flags[@]}" >&2
cmake --build "$dir" -j"$(nproc)" >&2
echo "$dir"
