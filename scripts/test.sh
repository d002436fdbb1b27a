#!/usr/bin/env bash
# Installs what is missing, builds from nothing and runs every test:
# the whole suite in the default build, the serial tests under ThreadSanitizer,
# the whole suite under AddressSanitizer + UBSan, and each fuzz target for 20 s.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

for preset in default tsan asan; do
  echo "=== $preset ==="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset" -j 2
done

echo "=== fuzz ==="
bash fuzz/run.sh 20
