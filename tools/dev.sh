#!/usr/bin/env bash
# Sets up a Debian 12 machine for Plosenda, builds it, and then either starts
# the program ("run") or runs every test ("test"). "test" then builds the
# project again with AddressSanitizer and UndefinedBehaviorSanitizer in a
# second folder ($PLOSENDA_ASAN_BUILD_DIR, default the build folder's name
# with "-asan") and runs the whole suite there: any sanitizer report fails it.
set -euo pipefail

mode=${1:-}
if [[ "$mode" != run && "$mode" != test ]]; then
  echo "uso: $0 run|test" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PLOSENDA_BUILD_DIR:-"$root/build"}
asan_build=${PLOSENDA_ASAN_BUILD_DIR:-"${build%/}-asan"}

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libgtest-dev
          qt6-translations-l10n fonts-dejavu-core poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  echo "Installazione dei pacchetti mancanti: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel

if [[ "$mode" == run ]]; then
  exec "$build/bin/plosenda"
fi
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")

# g++ brings the sanitizer runtimes (libasan, libubsan). A report stops the
# test program with an error, which fails its test. Leak checking is off:
# the desktop libraries keep a few allocations to the end. The options are
# exported before building, because test discovery runs the test programs.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "Suite under AddressSanitizer and UndefinedBehaviorSanitizer in $asan_build"
cmake -S "$root" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize"
cmake --build "$asan_build" --parallel
cd "$asan_build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
