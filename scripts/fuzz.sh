#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets of fuzz/ with
# clang into build-fuzz/ and runs each TARGET (default: all) for SECONDS
# (default 5) from its seed corpus fuzz/corpus/TARGET. New inputs it finds
# are kept in build-fuzz/corpus/TARGET (the repository is not written), a
# failing input in build-fuzz/runs/. Fails at the end when any target failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
shift || true
out=$root/build-fuzz
if [ ! -f "$out/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBILLIARDS_FUZZ=ON -DBILLIARDS_BENCH=OFF > /dev/null
fi
cmake --build "$out" --target fuzz_targets -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi
# A target's token list: fuzz/TARGET.dict, or the JSON one for the JSON readers.
dict_of() {
  if [ -f "$root/fuzz/$1.dict" ]; then
    echo "$root/fuzz/$1.dict"
  else
    case $1 in layout|sheet|particle|records|texts) echo "$root/fuzz/json.dict" ;; esac
  fi
}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$root/fuzz/ubsan.supp
export ASAN_OPTIONS=detect_leaks=1
mkdir -p "$out/runs"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  dict=$(dict_of "$t")
  [ -n "$dict" ] && args+=(-dict="$dict")
  log=$out/runs/$t.log
  if (cd "$out/runs" && "$out/fuzz/${t}_fuzz" "${args[@]}" "$out/corpus/$t" "$root/fuzz/corpus/$t" > "$log" 2>&1); then
    echo "fuzz: $t: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs, nothing found"
  else
    echo "fuzz: $t FAILED; the end of $log:"
    grep -v '^\[\(error\|warning\)\]' "$log" | tail -40
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}"; exit 1; }
