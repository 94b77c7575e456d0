#!/usr/bin/env bash
# Copies the game's TTF font from Debian's fonts-dejavu-core into Resources/fonts,
# with its licence (the Bitstream Vera licence asks for the notice to travel with it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$root/Resources/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$root/Resources/fonts/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$root/Resources/fonts/DejaVu-LICENSE.txt"
