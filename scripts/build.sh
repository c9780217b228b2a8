#!/usr/bin/env bash
# scripts/build.sh <build-dir> [cmake options...]; ORN_TARGET, when set, builds only that target.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; shift
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"${ORN_JOBS:-$(nproc)}" ${ORN_TARGET:+--target "$ORN_TARGET"}
