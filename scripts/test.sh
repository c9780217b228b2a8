#!/usr/bin/env bash
# The whole test suite: a normal build and an ASan+UBSan build, each running every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== normal build =="
bash scripts/build.sh build
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)
echo "== ASan+UBSan build =="
bash scripts/build.sh build-asan -DORN_SANITIZE=ON -DORN_BENCH=OFF
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 900)
if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz smoke run =="
  bash scripts/fuzz.sh 20
fi
