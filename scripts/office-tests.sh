#!/usr/bin/env bash
# Installs LibreOffice (writer, impress, calc) and poppler's PDF tools, builds the test configuration and
# runs the tests labelled "office": every exported office file is opened by LibreOffice and printed to
# PDF, and the PDF's pages and text are checked.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON -DTW_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
soffice --version || true
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L office --timeout 600
