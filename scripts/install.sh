#!/usr/bin/env bash
# Builds the program and installs it: the installation folder (default /usr/local/lib/thoughtweaver),
# the machine settings naming it (/etc/xdg/Thoughtweaver), and the "*.cld" file type with its desktop
# entry. Pass a prefix to install elsewhere: scripts/install.sh /opt/thoughtweaver
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${1:-/usr/local}"
bash "$root/scripts/install-deps.sh"
build="$root/build-install"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build "$build" --parallel "$(nproc)"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
$sudo_cmd cmake --install "$build"
