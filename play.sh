#!/usr/bin/env bash
# Builds Brightvein (installing what the build needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake --preset default >/dev/null
if ! cmake --build --preset default --target help | grep -q '^brightvein:'; then
  cmake --build --preset default
  echo "Built; Brightvein itself is not in this version yet."
  exit 0
fi
cmake --build --preset default --target brightvein
exec build/default/bin/brightvein
