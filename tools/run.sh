#!/usr/bin/env bash
# Sets up, builds and starts Quvelin on the bundled demo database.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
dir=$(bash tools/build.sh | tail -n 1)
exec "$dir/bin/quvelin" "$@"
