#!/usr/bin/env bash
# Builds everything (installing what the build needs) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default
