# Sourced by ./run, ./test, ./bench and ./fuzz: installs the Debian packages the build needs.
CM_PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev nlohmann-json3-dev libpng-dev libwebp-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev librsvg2-dev libvorbis-dev libjpeg62-turbo-dev libexif-dev libopencv-imgproc-dev
  fonts-comic-neue fonts-noto-color-emoji fonts-font-awesome ca-certificates"
# Only ./fuzz needs these: clang with libFuzzer and its sanitizer runtimes.
CM_FUZZ_PACKAGES="clang libclang-rt-dev"

# cm_install_deps [EXTRA_PACKAGE...]: installs whatever of CM_PACKAGES and the extras is missing.
cm_install_deps() {
  local missing=""
  for p in $CM_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local install="apt-get update && apt-get install -y --no-install-recommends$missing"
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    sh -c "$install" || return 1
  else
    # A minimal Debian has no sudo: the root line comes first.
    {
      echo "Missing packages:$missing"
      echo "Install them as root:"
      echo "  su -c '$install'"
      echo "or, where sudo is set up:"
      echo "  sudo sh -c '$install'"
    } >&2
    return 1
  fi
}

cm_jobs() {
  if [ -n "${CM_JOBS:-}" ]; then echo "$CM_JOBS"; return; fi
  local n mem
  n=$(nproc 2>/dev/null || echo 2)
  # One compiler of this code takes up to about 1 GiB: start no more than the free memory holds.
  mem=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null)
  [ -n "$mem" ] && [ "$mem" -lt 1 ] && mem=1
  [ -n "$mem" ] && [ "$mem" -lt "$n" ] && n=$mem
  echo "$n"
}
