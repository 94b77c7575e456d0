#!/usr/bin/env bash
# make_tar_seeds.sh DIR: writes small ustar archives made by the system's tar
# into DIR, as a starting corpus for tar_fuzz (fuzz/corpus/tar was made by it).
set -euo pipefail
out=$(mkdir -p "$1" && cd "$1" && pwd)
src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT
cd "$src"
mkdir -p sub "$(printf 'p%.0s' {1..60})"
printf 'alpha' > a.txt
: > empty.txt
printf 'gamma' > sub/c.txt
head -c 700 /dev/zero | tr '\0' 's' > block.bin
printf 'long' > "$(printf 'p%.0s' {1..60})/$(printf 'q%.0s' {1..50})"
ln -s a.txt link
tar --format=ustar -b1 -cf "$out/one.tar" a.txt
tar --format=ustar -b1 -cf "$out/mixed.tar" empty.txt a.txt sub link block.bin
tar --format=ustar -b1 -cf "$out/long.tar" ppppp*
tar --format=ustar -b1 -P --transform 's,^a.txt$,../x,' -cf "$out/parent.tar" a.txt
