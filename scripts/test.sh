#!/usr/bin/env bash
# The whole test suite, tier by tier: a normal build running every test, its end-to-end tests
# once more with cimom built on the CMPI standard's own headers, an ASan+UBSan build and a
# ThreadSanitizer build each running every test, then a libFuzzer run of every fuzz target.
# Every build is free of warnings (they are errors here); each tier's time is printed at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${ORN_JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
build() {  # build <name> <build-dir> [cmake options...]
  local name="$1" dir="$2"; shift 2
  echo "== $name build =="
  local start=$SECONDS
  bash scripts/build.sh "$dir" -DORN_ONLY= -DORN_WERROR=ON "$@"
  echo "== $name build: $(minutes $((SECONDS - start))) =="
}
run_tests() {  # run_tests <name> <build-dir> <per-test limit> [ctest options...]
  local name="$1" dir="$2" limit="$3"; shift 3
  echo "== $name tests =="
  local start=$SECONDS status=0
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout "$limit" "$@") | tee "$logs/$name.log" || status=$?
  echo "== $name tests: $(minutes $((SECONDS - start))) =="
  # A test that needs more than a quarter of its limit here is too near it on a slower machine.
  awk -v q=$((limit / 4)) '/Test +#[0-9]+: / && $(NF-1) + 0 > q { print "slow: " $0 }' "$logs/$name.log"
  return $status
}

build normal build
run_tests normal build 600
# The plug-ins and tests as the normal build made them, cimom the same sources on the standard's
# headers (build/lib/standard-cmpi): a layout or calling difference between the two fails the
# end-to-end tests here, as it fails the plug-ins in another object manager.
standard=../shared/outside/cmpi-standard
if [ -f "$standard/cmpift.h" ]; then
  (
    export LD_LIBRARY_PATH="$PWD/build/lib/standard-cmpi${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    if ! ldd build/bin/orncim | grep -q "standard-cmpi/libcimom.so"; then
      echo "standard-cmpi: orncim does not load build/lib/standard-cmpi/libcimom.so"; exit 1
    fi
    run_tests standard-cmpi build 600 -L e2e
  )
else
  echo "== standard-cmpi: skipped, no CMPI standard headers in $standard =="
fi

build asan build-asan -DORN_SANITIZE=ON -DORN_BENCH=OFF
run_tests asan build-asan 900

# Every process writes its reports to a file of its own (the forked scenario processes of the
# end-to-end tests and the orncim processes the tests start as well), and goes on after one; a
# test process that reported ends with 66. Any report fails the tier.
build tsan build-tsan -DORN_TSAN=ON -DORN_BENCH=OFF
mkdir -p "$logs/tsan"
status=0
TSAN_OPTIONS="log_path=$logs/tsan/report:halt_on_error=0:exitcode=66:second_deadlock_stack=1" \
  run_tests tsan build-tsan 900 || status=$?
reports=$(find "$logs/tsan" -type f | wc -l)
echo "ThreadSanitizer reports: $reports"
if [ "$reports" -ne 0 ]; then
  for f in "$logs"/tsan/*; do echo "---- $f"; cat "$f"; done
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz run =="
  start=$SECONDS
  ORN_WERROR=ON bash scripts/fuzz.sh 60
  echo "== fuzz: $(minutes $((SECONDS - start))) =="
fi
total=0
for f in "$logs"/*.log; do
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$f" | tail -1)
  total=$((total + ${n:-0}))
done
echo "tests: $total passed, 0 failed"
