#!/usr/bin/env bash
# Installs the Debian packages Solvardo needs, if any are missing. Uses sudo when not run as root.
#   scripts/install-packages.sh           what building and running the programs need (./run.sh)
#   scripts/install-packages.sh package   that, and what building the Debian package needs
#   scripts/install-packages.sh test      everything: also what the tests need (./test.sh)
set -euo pipefail

purpose=${1:-run}
case $purpose in
    run | package | test) ;;
    *) echo "usage: scripts/install-packages.sh [run|package|test]" >&2; exit 2 ;;
esac

# Building and running: the compiler and CMake, SDL2 for the window, sound and keys (and Xlib
# beneath it), libpng for the render tools' pictures.
packages=(cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev)

# The Debian package: dpkg-shlibdeps finds its dependencies (CPack needs file to call it),
# dpkg-buildflags the hardening.
if [ "$purpose" != run ]; then
    packages+=(dpkg-dev file)
fi

if [ "$purpose" = test ]; then
    # The test suite, the real window under a virtual X server with a window manager, valgrind,
    # the fuzzers' clang, the format check's clang-format, the shell scripts' linter, the
    # package's checks, the GIF optimiser the GIF size bench holds the render tool's GIFs
    # against, and giflib, the decoder the tests read the GIFs back with.
    packages+=(googletest libgtest-dev libgif-dev xvfb xauth xdotool x11-utils openbox imagemagick
               python3 valgrind clang-16 libclang-rt-16-dev clang-format-16 shellcheck lintian
               desktop-file-utils appstream gifsicle)
    # The web edition: its compiler, and the browser and Node.js for its test. A Node.js from
    # elsewhere than Debian comes with its own npm (and conflicts with Debian's), so npm is asked
    # for only when there is none.
    packages+=(emscripten chromium)
    # The web folder's precompressed files (gzip is part of every Debian system), the PDF
    # tools that read the page's printed worksheet back, and the reader of its QR code.
    packages+=(brotli poppler-utils zbar-tools)
    # The other two browser engines of the web test: Firefox (driven over WebDriver BiDi) and
    # WebKit (WebKitGTK's MiniBrowser, driven by WebKitWebDriver).
    packages+=(firefox-esr webkit2gtk-driver)
    # gio starts a desktop entry as a desktop does (the key script test starts the README's).
    packages+=(libglib2.0-bin)
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi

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
