#!/usr/bin/env bash
# Sets up the machine, builds the program with its resource module into a staged installation and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
# The staged installation names itself as the installation folder in its own machine settings.
export TW_MACHINE_SETTINGS_DIR="$build/stage/settings"
exec "$build/stage/tweave" "$@"
