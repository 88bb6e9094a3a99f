#!/usr/bin/env bash
# Makes a page of every sample photo at every level through the real command line (--import-photo) and
# writes them, the lines composited on white paper, into OUT (default build/photo-review/): NAME-LEVEL.png,
# and NAME-sheet.png with the photo beside its three pages. Needs ImageMagick (as root it installs it for
# this script only) and the sample photos the test build fetches (./test, or a build of test_support).
#   tools/photo-review.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
. cmake/deps.sh
cm_install_deps || exit 1
command -v montage >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y --no-install-recommends imagemagick; }
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCM_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(cm_jobs)" --target colour-meadow
out=$(realpath -m "${1:-build/photo-review}")
photos=$(ls -d build/downloads/sample-photos-* 2>/dev/null | tail -n 1)
[ -n "$photos" ] || { echo "no sample photos in build/downloads/: run ./test first" >&2; exit 1; }
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for photo in "$photos"/*.png "$photos"/*.jpg; do
  name=$(basename "${photo%.*}")
  row=("$photo")
  for level in easy medium detailed; do
    rm -rf "$data/pages"
    build/release/colour-meadow --import-photo "$photo" --level "$level" --data-dir "$data"
    convert "$data/pages/00.png" -background white -flatten "$out/$name-$level.png"
    row+=("$out/$name-$level.png")
  done
  montage "${row[@]}" -tile 4x1 -geometry 512x512+4+4 "$out/$name-sheet.png"
done
echo "pages in $out"
