#!/usr/bin/env bash
# Installs everything Thoughtweaver needs to build, run and test, from Debian's packages.
# Safe to run any number of times: it installs only what is missing. Packages named as arguments are
# installed as well (the fuzzing script asks for clang).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-image-formats-plugins
  qt6-svg-dev libqt6svg6 qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  zlib1g-dev libminizip-dev libgif-dev
  qtkeychain-qt6-dev adwaita-icon-theme
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-nanum fontconfig libfontconfig-dev
  poppler-utils
  qt6-webengine-dev wamerican
  libreoffice-writer-nogui libreoffice-impress-nogui libreoffice-calc-nogui
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
