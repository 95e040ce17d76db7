#!/usr/bin/env bash
# Retakes docs/main-window.png: the main window after step 5 on tab 1, on the
# demo database, drawn under Xvfb with the fonts a user's desktop would have.
#   bash tools/screenshot.sh            # builds into build/ first
#   BUILD_DIR=build-ui bash tools/screenshot.sh   # uses an existing build
#   BUILD_DIR=build-ui bash tools/screenshot.sh /tmp/about.png about
# The second argument picks another scene (tab2, tab2-steps, tab2-csv, glyphs, about,
# message, open-dialog, font-dialog; see ui/Screenshot.cpp); SCREEN sets the
# screen size (default 1280x800).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${BUILD_DIR:-}" ]; then
  dir=$BUILD_DIR
else
  bash tools/setup.sh
  dir=$(bash tools/build.sh | tail -n 1)
fi
out=${1:-docs/main-window.png}
scene=${2:-tab1}
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 ${SCREEN:-1280x800}x24 -dpi 96" "$dir/bin/quvelin-screenshot" "$out.tmp.png" "$scene"
mv "$out.tmp.png" "$out"
echo "$out"
