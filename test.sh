#!/usr/bin/env bash
# Builds everything (installing what the build and the tests need) and runs
# every test. The same tree as ./play.sh's, with the tests and benchmarks
# required.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
cmake --preset default -DDIG_TESTS=ON -DDIG_BENCH=ON >/dev/null
cmake --build --preset default
ctest --preset default
