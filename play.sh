#!/usr/bin/env bash
# Builds Brightvein (installing what the build needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target brightvein
exec build/default/bin/brightvein
