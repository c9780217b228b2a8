#!/usr/bin/env bash
# The whole test suite: a normal build and an ASan+UBSan build, each running every test, the
# end-to-end tests once more with cimom built on the CMPI standard's own headers, then a short
# libFuzzer run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${ORN_JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_suite() {  # run_suite <name> <build-dir> <timeout> [cmake options...]; $label limits the tests
  local name="$1" dir="$2" timeout="$3"; shift 3
  echo "== $name build =="
  bash scripts/build.sh "$dir" "$@"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout "$timeout" ${label:+-L "$label"}) | tee "$logs/$name.log"
}
run_suite normal build 600 -DORN_ONLY=
run_suite asan build-asan 900 -DORN_ONLY= -DORN_SANITIZE=ON -DORN_BENCH=OFF
# cimom on the standard's headers, the plug-ins on platform/cmpi: a layout or calling difference
# between them fails the end-to-end tests here, as it fails the plug-ins in another object manager.
standard=../shared/outside/cmpi-standard
if [ -f "$standard/cmpift.h" ]; then
  ORN_TARGET=orn_e2e label=e2e run_suite standard-cmpi build-stdcmpi 600 -DORN_ONLY= -DORN_BENCH=OFF \
    -DORN_CIMOM_STANDARD_CMPI=ON -DORN_CMPI_STANDARD_DIR="$PWD/$standard"
else
  echo "== standard-cmpi: skipped, no CMPI standard headers in $standard =="
fi
if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz smoke run =="
  bash scripts/fuzz.sh 20
fi
total=0
for f in "$logs"/*.log; do
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$f" | tail -1)
  total=$((total + ${n:-0}))
done
echo "tests: $total passed, 0 failed"
