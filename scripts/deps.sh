#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Brillor needs.
# Idempotent: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libftdi1-dev libudev-dev librtmidi-dev jackd1 libmicrohttpd-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl fonts-liberation2
  libassimp-dev libqt6opengl6-dev xvfb xauth libgl1-mesa-dri
  qt6-multimedia-dev
  libgif-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
