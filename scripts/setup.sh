#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the
# program needs. Safe to run again: apt-get is only called when a package
# is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libfreeimage-dev zlib1g-dev
  ocl-icd-opencl-dev opencl-headers pocl-opencl-icd
  libgtest-dev libgmock-dev googletest libbenchmark-dev libopencv-imgproc-dev libopencv-photo-dev libopencv-imgcodecs-dev
  libopencv-contrib-dev imagemagick
  fonts-dejavu-core xvfb openbox libxcb1-dev dbus-bin
  desktop-file-utils
  mate-backgrounds lomiri-wallpapers-16.04
  # The portrait among the photographs the card survey (bench/) and the
  # card tests run on: the astronaut photograph this package ships.
  python3-skimage
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
