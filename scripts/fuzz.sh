#!/usr/bin/env bash
# scripts/fuzz.sh [seconds-per-target]: builds the libFuzzer targets with clang and runs each
# for the given time (default 60) from its seed corpus, as many side by side as there are jobs
# (ORN_JOBS, else the cores). A target's last line (its runs) is printed; one that fails prints its
# whole report, the crash's stack with it, and fails the run once every target has ended.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
ls fuzz/*/CMakeLists.txt >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }
# Undefined behaviour fails a run, as in the test command, rather than printing past the report.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs=${ORN_JOBS:-$(nproc)}
# Every module is configured; only what the targets link is built.
generator=()
if [ ! -f build-fuzz/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORN_FUZZ=ON \
  -DORN_BENCH=OFF -DORN_ONLY= -DORN_WERROR="${ORN_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j"$jobs" --target orn_fuzzers
mkdir -p build-fuzz/artifacts build-fuzz/logs
# The targets that load plug-ins for each input run slowest: they start first and get more time
# (the machine four times, the fan machine twice), which the others' rounds leave them anyway.
long="machine fanmachine"
run_one() {  # run_one <fuzz dir>: exit status of the target; its output in build-fuzz/logs/<name>.log
  local d="$1" name bin work seeds=() time="$secs"
  name=$(basename "$d"); bin="build-fuzz/bin/fuzz_$name"
  [ -x "$bin" ] || return 0
  case "$name" in machine) time=$((secs * 4)) ;; fanmachine) time=$((secs * 2)) ;; esac
  work="build-fuzz/corpus/$name"; mkdir -p "$work"
  [ -d "$d/corpus" ] && seeds=("$d/corpus")
  ORN_ROOT="$PWD/build-fuzz/root-$name" "$bin" -max_total_time="$time" -print_final_stats=0 \
    -artifact_prefix="build-fuzz/artifacts/$name-" "$work" "${seeds[@]}" > "build-fuzz/logs/$name.log" 2>&1
}
export -f run_one; export secs long
failed=()
{ for n in $long; do echo "fuzz/$n/"; done
  for d in fuzz/*/; do [[ " $long " == *" $(basename "$d") "* ]] || echo "$d"; done; } |
  while read -r d; do if [ -f "$d/CMakeLists.txt" ]; then echo "$d"; fi; done |
  xargs -P "$jobs" -I{} bash -c 'if run_one "{}"; then echo "ok {}"; else echo "failed {}"; fi' > build-fuzz/logs/results
while read -r status d; do
  name=$(basename "$d")
  [ -f "build-fuzz/logs/$name.log" ] || continue
  if [ "$status" = ok ]; then
    echo "fuzz_$name: $(grep -E '^Done [0-9]+ runs' "build-fuzz/logs/$name.log" | tail -1)"
  else
    failed+=("$name")
    echo "fuzz_$name FAILED:"
    grep -vE '^#[0-9]+|^INFO: ' "build-fuzz/logs/$name.log"
  fi
done < <(sort -k2 build-fuzz/logs/results)
if ((${#failed[@]})); then echo "fuzz targets failed: ${failed[*]}"; exit 1; fi
