#!/usr/bin/env bash
# Sets up, builds and runs every test. SANITIZE=1 runs them under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
dir=$(bash tools/build.sh | tail -n 1)
export QT_QPA_PLATFORM=offscreen
# The tests compare the program's Chinese texts; the English test sets its own locale.
export LC_ALL=C.UTF-8 LANGUAGE=
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 900
