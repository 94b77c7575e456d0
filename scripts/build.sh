#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures DIR with the options (on every
# run, so a changed option takes effect in an existing folder) and builds it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
