#!/usr/bin/env bash
# Screenshots of making pages from photos, headless at 1024x768, 1280x720 and 2400x1080, into OUT (default
# build/screenshots/photo-pages/SIZE/): the photo screen (thumbnails, progress, the three levels, a kept page,
# a refused file, an empty Pictures folder), the pictures screen without and with My pages, and the grown-ups'
# My pages section. The Pictures folder is a temporary one holding the sample photos the test build fetches.
#   tools/photo-screens.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
. cmake/deps.sh
cm_install_deps || exit 1
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCM_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(cm_jobs)" --target colour-meadow content
app="$PWD/build/release/colour-meadow"
scripts="$PWD/tools/screenshots"
photos=$(ls -d build/downloads/sample-photos-* 2>/dev/null | tail -n 1)
[ -n "$photos" ] || { echo "no sample photos in build/downloads/: run ./test first" >&2; exit 1; }
out=$(realpath -m "${1:-build/screenshots/photo-pages}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The user's Pictures folder, newest first: the cat, the astronaut, the coffee, the rocket, the motorcycle.
mkdir -p "$work/home/Pictures" "$work/empty/Pictures"
minutes=0
for name in chelsea.png astronaut.png coffee.png rocket.jpg motorcycle_left.png; do
  cp "$photos/$name" "$work/home/Pictures/"
  touch -d "-$((minutes += 1)) minutes" "$work/home/Pictures/$name"
done
echo "these bytes are no picture" >"$work/not-a-photo.png"
printf 'wait 1\ndrop %s\nframes 2\nwaitfor Canvas/PopUps/PopUpMessage\nwait 1\nscreenshot photo-5-refused.png\n' \
  "$work/not-a-photo.png" >"$work/refused.txt"
for size in 1024x768 1280x720 2400x1080; do
  shots="$out/$size"
  data="$work/data-$size"
  mkdir -p "$shots" "$data"
  shoot() {  # HOME SCENE SCRIPT
    (cd "$shots" && HOME="$1" XDG_CONFIG_HOME="$1/.config" "$app" --headless --seed 3 --size "$size" \
      --data-dir "$data" --scene "$2" --script "$3")
  }
  shoot "$work/home" Selection "$scripts/photo-selection.txt"
  mv "$shots/selection-groups.png" "$shots/selection-1-without-my-pages.png"
  shoot "$work/home" PhotoPage "$scripts/photo-page.txt"
  shoot "$work/home" MainScene "$work/refused.txt"
  shoot "$work/empty" PhotoPage "$scripts/photo-empty.txt"
  shoot "$work/home" Selection "$scripts/photo-selection.txt"
  mv "$shots/selection-groups.png" "$shots/selection-2-with-my-pages.png"
  shoot "$work/home" Selection "$scripts/photo-my-pages.txt"
  shoot "$work/home" GrownUps "$scripts/photo-corner.txt"
done
echo "screenshots in $out"
