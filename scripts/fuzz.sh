#!/usr/bin/env bash
# Builds the document reader's fuzzer with clang and runs it on the seed corpus.
# Usage: scripts/fuzz.sh [seconds]   (default 600); findings go to build-fuzz/findings.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" clang
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTW_FUZZ=ON -DTW_BUILD_TESTS=OFF
cmake --build "$build" --target tw_fuzz_load tw_write_seeds
"$build/fuzz/tw_write_seeds" "$build/corpus"
mkdir -p "$build/findings"
cd "$build/findings"
"$build/fuzz/tw_fuzz_load" -max_total_time="${1:-600}" -timeout=10 "$build/corpus"
