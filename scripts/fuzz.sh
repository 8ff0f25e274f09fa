#!/usr/bin/env bash
# Builds the map fuzzer with clang (it reads each input as a document, then draws, edits, undoes and
# redoes what opened) and runs it on the seed corpus.
# Usage: scripts/fuzz.sh [seconds] [workers]   (defaults 600 and 1); findings go to build-fuzz/findings,
# the corpus grows in build-fuzz/corpus. TW_FUZZ_JOBS limits the build's parallel jobs (default 4).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
workers="${2:-1}"
bash "$root/scripts/install-deps.sh" clang
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTW_FUZZ=ON -DTW_BUILD_TESTS=OFF
cmake --build "$build" -j "${TW_FUZZ_JOBS:-4}" --target tw_fuzz_load tw_write_seeds
"$build/fuzz/tw_write_seeds" "$build/corpus"
mkdir -p "$build/findings"
cd "$build/findings"
# The workers share the corpus folder and go on after a finding, which is written here.
"$build/fuzz/tw_fuzz_load" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
  -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 "$build/corpus"
