#!/usr/bin/env bash
# Sets up the machine, builds the program with its resource module into a staged installation and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
exec "$build/stage/tweave" "$@"
