#!/usr/bin/env bash
# Installs the Debian packages of a set, if any is missing: "play" (what
# building and running a game needs) or "test" (that and what the tests, the
# benchmarks and CI need). Safe to run again: it does nothing when everything
# is there.
set -euo pipefail

# Building a game: the compiler, CMake, Ninja, pkg-config, SDL2 with
# SDL2_image, libpng and zlib (the picture generator writes PNGs). Running
# one: Mesa's drivers for SDL's renderer (SDL2 brings its X11 and Wayland
# client libraries itself).
play=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libpng-dev zlib1g-dev
  libgl1-mesa-dri
)
# The tests: GoogleTest; X11 and Wayland client and server libraries; an X
# server, fonts, xdotool and the X utilities, and weston for the window
# tests. The benchmarks: Google Benchmark. CI's fuzzing: clang-16 and its
# runtime.
test=(
  "${play[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libwayland-dev
  xvfb xdotool x11-apps x11-utils x11-xserver-utils xfonts-base weston
  clang-16 libclang-rt-16-dev
)

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${test[@]}") ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
