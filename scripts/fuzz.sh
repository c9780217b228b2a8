#!/usr/bin/env bash
# scripts/fuzz.sh [seconds-per-target]: builds the libFuzzer targets with clang and runs each
# for the given time (default 60) from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
ls fuzz/*/CMakeLists.txt >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }
# Undefined behaviour fails a run, as in the test command, rather than printing past the tail below.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Every module is configured; only what the targets link is built.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORN_FUZZ=ON -DORN_BENCH=OFF -DORN_ONLY= >/dev/null
cmake --build build-fuzz -j"${ORN_JOBS:-$(nproc)}" --target orn_fuzzers
for d in fuzz/*/; do
  name=$(basename "$d")
  bin="build-fuzz/bin/fuzz_$name"
  [ -x "$bin" ] || continue
  work="build-fuzz/corpus/$name"; mkdir -p "$work" build-fuzz/artifacts
  seeds=(); [ -d "$d/corpus" ] && seeds=("$d/corpus")
  echo "fuzz_$name: ${secs}s"
  ORN_ROOT="$PWD/build-fuzz/root-$name" "$bin" -max_total_time="$secs" -print_final_stats=0 \
    -artifact_prefix="build-fuzz/artifacts/$name-" "$work" "${seeds[@]}" 2>&1 | tail -2
done
