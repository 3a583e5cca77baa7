#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, each with its own corpus folder under the build.
set -euo pipefail
dir=$1
seconds=${2:-60}
src=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
export UBSAN_OPTIONS="suppressions=$src/../ubsan.supp:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
targets=("$dir"/fuzz_*)
[[ ${#targets[@]} -gt 0 ]] || { echo "no fuzz targets"; exit 0; }
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$dir/corpus/${name#fuzz_}"
  mkdir -p "$corpus"
  seeds="$src/corpus/${name#fuzz_}"
  [[ -d "$seeds" ]] || seeds=""
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 "$corpus" $seeds
done
