#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and the
# demo need, and any further packages named as arguments. Runs as root (or
# through sudo); installs only what is missing and refreshes the package lists
# at most once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev
  clang libclang-rt-14-dev
  libsqlcipher-dev sqlcipher
  libcsv-dev
  qt6-serialport-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  xvfb xauth fonts-wqy-microhei
  imagemagick
  dpkg-dev file
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
