#!/usr/bin/env bash
# The whole test suite: a normal build and an ASan+UBSan build, each running every test, then a
# short libFuzzer run of every parser target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${ORN_JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_suite() {  # run_suite <name> <build-dir> <timeout> [cmake options...]
  local name="$1" dir="$2" timeout="$3"; shift 3
  echo "== $name build =="
  bash scripts/build.sh "$dir" "$@"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout "$timeout") | tee "$logs/$name.log"
}
run_suite normal build 600 -DORN_ONLY=
run_suite asan build-asan 900 -DORN_ONLY= -DORN_SANITIZE=ON -DORN_BENCH=OFF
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
