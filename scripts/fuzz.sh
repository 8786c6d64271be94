#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time; any
# crash, sanitizer report or hang fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
targets=(profile_reader_fuzz step_table_fuzz pot_values_fuzz config_fields_fuzz link_fuzz)

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j2 --target "${targets[@]}"
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  echo "== fuzzing $t for ${seconds} s"
  status=0
  "build-fuzz/fuzz/$t" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$t/" > "build-fuzz/$t.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|Done|SUMMARY)' "build-fuzz/$t.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "build-fuzz/$t.log"
    exit "$status"
  fi
done
