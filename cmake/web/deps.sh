#!/usr/bin/env bash
# Builds the app's libraries for WebAssembly from Debian's own sources, once:
#   cmake/web/deps.sh WEB_DIR [--tests]
# WEB_DIR (build/web) receives apt/ (a private source list, so the system's apt sources stay as
# they are), src/ (the unpacked sources) and deps/ (the static libraries and headers). A stamp per
# library makes a second run a no-op; delete WEB_DIR/deps to build again.
# --tests adds GoogleTest (from the system's libgtest-dev sources) for the tests built for WebAssembly.
# Expects emcc, emcmake and EM_CONFIG (see the web script) in the environment.
set -euo pipefail
web=$(realpath -m "$1")
tests=0
[ "${2:-}" = "--tests" ] && tests=1
jobs=${CM_JOBS:-4}
apt_dir=$web/apt
src=$web/src
prefix=$web/deps
stamps=$prefix/stamps
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$src" "$stamps"

# Every library shares the app's memory model: -pthread everywhere, or wasm-ld refuses the link.
export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread" LDFLAGS="-pthread"

packages=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype libpng1.6 zlib)
folder() { # the unpacked source folder of a Debian source package
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1
}

fetch_sources() {
  local missing=()
  for p in "${packages[@]}"; do [ -n "$(folder "$p")" ] || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  # The same archive as the system's deb lines, read through lists of our own.
  local signed=""
  [ -f /usr/share/keyrings/debian-archive-keyring.gpg ] && signed=" [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]"
  echo "deb-src$signed http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists")
  apt-get "${opts[@]}" update -q || { echo "deps: cannot read Debian's source lists" >&2; return 1; }
  (cd "$src" && apt-get "${opts[@]}" source -q "${missing[@]}") ||
    { echo "deps: apt-get source failed for ${missing[*]}" >&2; return 1; }
}

cmake_build() { # NAME SOURCE_DIR CMAKE_ARGS...
  local name=$1 dir=$2
  shift 2
  [ -f "$stamps/$name" ] && return 0
  echo "== building $name for WebAssembly"
  rm -rf "$web/deps-build/$name"
  emcmake cmake -S "$dir" -B "$web/deps-build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$web/deps-build/$name.log" 2>&1 ||
    { tail -n 40 "$web/deps-build/$name.log"; return 1; }
  cmake --build "$web/deps-build/$name" -j "$jobs" >>"$web/deps-build/$name.log" 2>&1 &&
    cmake --install "$web/deps-build/$name" >>"$web/deps-build/$name.log" 2>&1 ||
    { tail -n 40 "$web/deps-build/$name.log"; return 1; }
  touch "$stamps/$name"
}

build_zlib() {
  [ -f "$stamps/zlib" ] && return 0
  echo "== building zlib for WebAssembly"
  # zlib's own CMake file fails under emcmake: its few sources are compiled directly.
  local dir out=$web/deps-build/zlib
  dir=$(folder zlib)
  rm -rf "$out" && mkdir -p "$out" "$prefix/lib" "$prefix/include"
  local objs=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    emcc $CFLAGS -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/$c.c" -o "$out/$c.o"
    objs+=("$out/$c.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
  touch "$stamps/zlib"
}

fetch_sources
mkdir -p "$web/deps-build"
build_zlib
zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
cmake_build libpng "$(folder libpng1.6)" "${zlib_args[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_FRAMEWORK=OFF
cmake_build freetype "$(folder freetype)" "${zlib_args[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON
cmake_build sdl2 "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
  -DSDL_PTHREADS=ON
sdl_args=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_build sdl2_ttf "$(folder libsdl2-ttf)" "${sdl_args[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" "${zlib_args[@]}"
image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do image_off+=("-DSDL2IMAGE_$f=OFF"); done
cmake_build sdl2_image "$(folder libsdl2-image)" "${sdl_args[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON "${image_off[@]}" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" "${zlib_args[@]}"
cmake_build sdl2_mixer "$(folder libsdl2-mixer)" "${sdl_args[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
if [ "$tests" -eq 1 ]; then
  cmake_build googletest /usr/src/googletest -Dgtest_disable_pthreads=OFF -DINSTALL_GTEST=ON
fi
# nlohmann-json is headers only: the system's copy (nlohmann-json3-dev), seen without the rest of /usr/include.
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
echo "== WebAssembly libraries ready in $prefix"
