#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang) and runs each for SECONDS
# (default 20), one after the other, on its committed seeds in fuzz/corpus/<name>/.
# New inputs go to build-fuzz/corpus/<name>/, crashes to build-fuzz/findings/.
#
#   bash fuzz/run.sh                  every target, 20 s each (part of scripts/test.sh)
#   bash fuzz/run.sh 600              every target, 10 minutes each
#   bash fuzz/run.sh 600 replies ...  only the targets named
#
# Exits non-zero when any target found a crash or a broken property.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

names=("$@")
if ((${#names[@]} == 0)); then
  for seeds in fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
fi

mkdir -p build-fuzz/findings
failed=()
for name in "${names[@]}"; do
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  echo "=== fuzz-$name: $seconds s ==="
  if ! build-fuzz/bin/fuzz-"$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix=build-fuzz/findings/"$name"- "$work" fuzz/corpus/"$name"; then
    failed+=("$name")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzz findings in: ${failed[*]} (inputs in build-fuzz/findings/)" >&2
  exit 1
fi
