#!/usr/bin/env bash
# The main job: load the providers into the object-manager stand-in on the built-in
# simulated server and show what they serve.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DORN_ONLY=
export ORN_ROOT="${ORN_ROOT:-$PWD/build/demo-root}"
rm -rf "$ORN_ROOT"; mkdir -p "$ORN_ROOT"
export ORN_LOG="$ORN_ROOT/orn.log"
if [ -x build/bin/orncim ]; then
  # The script names paths with this host's name, as the providers give them.
  sed "s/@HOST@/$(hostname)/g" scripts/demo.orn | build/bin/orncim --machine sim/default.json script -
  echo "== traps given to the management processor =="
  cat "$ORN_ROOT/var/log/orn/traps.jsonl" 2>/dev/null || true
else
  echo "orncim is not built yet"
fi
