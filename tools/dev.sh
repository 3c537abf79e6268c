#!/usr/bin/env bash
# Sets up a Debian 12 machine for Plosenda, builds it, and then either starts
# the program ("run") or runs every test ("test").
set -euo pipefail

mode=${1:-}
if [[ "$mode" != run && "$mode" != test ]]; then
  echo "uso: $0 run|test" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PLOSENDA_BUILD_DIR:-"$root/build"}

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
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
