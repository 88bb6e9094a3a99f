#!/usr/bin/env bash
# Writes screenshots of the app into build/screenshots/: headless by default, or in a real window under
# Xvfb with --window (installs xvfb for this script only; as root with apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
. cmake/deps.sh
cm_install_deps || exit 1
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCM_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(cm_jobs)" --target colour-meadow content
app="$PWD/build/release/colour-meadow"
out="$PWD/build/screenshots"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run() {
  # Each screen runs in the shots folder, so the scripts name plain files.
  (cd "$out" && "$@")
}
if [ "${1:-}" = "--window" ]; then
  command -v xvfb-run >/dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y --no-install-recommends xvfb xauth; }
  win() { run xvfb-run -a -s "-screen 0 1280x720x24" "$app" --data-dir "$data" "$@"; }
  SDL_VIDEODRIVER=x11 win --scene Gameplay --script "$PWD/tools/screenshots/paint-screen.txt" --frames 2000
  SDL_VIDEODRIVER=x11 win --script "$PWD/tools/screenshots/screens.txt" --frames 3000
else
  run "$app" --headless --data-dir "$data" --scene Gameplay --script "$PWD/tools/screenshots/paint-screen.txt"
  run "$app" --headless --data-dir "$data" --script "$PWD/tools/screenshots/screens.txt"
fi
echo "screenshots in build/screenshots/"
