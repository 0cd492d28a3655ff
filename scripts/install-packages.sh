#!/usr/bin/env bash
# Installs the Debian packages that building and testing Solvardo need, if any are missing.
# Uses sudo when not run as root.
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev googletest libgtest-dev xvfb xauth
          xdotool x11-utils openbox imagemagick python3 valgrind clang-16 libclang-rt-16-dev dpkg-dev
          lintian desktop-file-utils appstream file)
# The web edition: its compiler, and the browser and Node.js for its test. A Node.js from
# elsewhere than Debian comes with its own npm (and conflicts with Debian's), so npm is asked for
# only when there is none.
packages+=(emscripten chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
