#!/usr/bin/env bash
# Builds a game (installing only what building and running it needs) and
# starts it: Brightvein, or Rubblerun with "./play.sh rubblerun".
set -euo pipefail
cd "$(dirname "$0")"
game="${1:-brightvein}"
case "$game" in
  brightvein | rubblerun) ;;
  *)
    echo "usage: $0 [brightvein|rubblerun]" >&2
    exit 2
    ;;
esac
tools/deps.sh play
cmake --preset default >/dev/null
cmake --build --preset default --target "$game"
exec "build/default/bin/$game"
