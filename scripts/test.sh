#!/usr/bin/env bash
# Sets up, builds and runs every test: a plain build, then the same suites
# under AddressSanitizer + UndefinedBehaviorSanitizer, then the threaded
# suites under ThreadSanitizer, then a short run of every fuzz target. Warnings
# in our code fail the builds here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build-asan" -DBILLIARDS_WERROR=ON -DBILLIARDS_SANITIZE=ON -DBILLIARDS_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure

if [ -f "$root/tests/tsan-suites.txt" ]; then
  "$root/scripts/build.sh" "$root/build-tsan" -DBILLIARDS_WERROR=ON -DBILLIARDS_TSAN=ON -DBILLIARDS_BENCH=OFF
  regex=$(grep -v '^\s*#' "$root/tests/tsan-suites.txt" | grep -v '^\s*$' | paste -sd'|')
  if [ -n "$regex" ]; then
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-tsan" -j "$jobs" --output-on-failure -R "$regex"
  fi
fi

# Every reader of outside data under libFuzzer, a few seconds each, when
# clang is there (setup installs it).
if command -v clang++ > /dev/null; then
  "$root/scripts/fuzz.sh" 5
fi

# The plain build last, so the run ends with ctest's summary of every test.
"$root/scripts/build.sh" "$root/build" -DBILLIARDS_WERROR=ON
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure
