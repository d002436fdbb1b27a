#!/usr/bin/env bash
# Builds velmora-bench in the default build and prints its table (several
# minutes: 1000 samples per figure, the 10 s idle runs, 100 ms per reply).
#   bash bench/run.sh [--samples N]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target velmora-bench
echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
build/bin/velmora-bench "$@"
