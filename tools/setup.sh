#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, skipping what is there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev ccache pkg-config
  rapidjson-dev libtinyxml2-dev libpng-dev libjpeg-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libcurl4-openssl-dev libfluidsynth-dev fluid-soundfont-gm
  chipmunk-dev libb64-dev libssl-dev libsmf-dev python3-mido libmp3lame-dev libharfbuzz-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb xauth openssl
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  echo "setup: not root, using sudo"
  SUDO=(sudo)
else
  echo "setup: these packages are missing and there is neither root nor sudo to install them: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
