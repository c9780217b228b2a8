#!/usr/bin/env bash
# scripts/build.sh <build-dir> [cmake options...]; ORN_TARGET, when set, builds only that target.
# A new build directory is made for Ninja where it is installed (scripts/deps.sh installs it); one
# made before keeps its generator.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; shift
generator=()
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"${ORN_JOBS:-$(nproc)}" ${ORN_TARGET:+--target "$ORN_TARGET"}
