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
# JSON readers are given inputs large enough to nest past a stack (20,000 levels exhaust a phone
# thread's 1 MB, 135,000 the 8 MB main stack), starting from a deeply nested seed.
json_targets=" ads_list language_list profile_values song_file song_records user_defaults world_best "
nested_levels=150000
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$dir/corpus/${name#fuzz_}"
  mkdir -p "$corpus"
  seeds="$src/corpus/${name#fuzz_}"
  [[ -d "$seeds" ]] || seeds=""
  extra=()
  if [[ $json_targets == *" ${name#fuzz_} "* ]]; then
    extra=(-max_len=1048576)
    { printf '{"a": '; head -c "$nested_levels" /dev/zero | tr '\0' '['
      head -c "$nested_levels" /dev/zero | tr '\0' ']'; printf ', "b": [1]}'; } > "$corpus/nested"
  fi
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 "${extra[@]}" "$corpus" $seeds
done
