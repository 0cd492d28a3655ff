#!/usr/bin/env bash
# The Debian package, end to end.
#
#   package_test.sh build BUILD_DIR CPACK
#       builds the package from the build tree with CPack, runs lintian on it and checks the menu
#       entries, the AppStream description, the manual pages and the icons inside it.
#   package_test.sh install BUILD_DIR
#       installs that package into this machine with apt-get, as a teacher would, checks the
#       installed files, compares a picture of the installed render tools with the build tree's
#       and starts the installed desktop program under a virtual X server. Installing needs root:
#       as another user it exits with 77, which CTest reports as skipped. The package is removed
#       again afterwards unless it was installed before.
set -euo pipefail

mode=${1:?usage: package_test.sh build|install BUILD_DIR [CPACK]}
build_dir=$(cd "${2:?build folder missing}" && pwd)
tests_dir=$(cd "$(dirname "$0")" && pwd)
work_dir=$build_dir/package-test
app_id=org.solvardo.Solvardo
icon_sizes=(16 32 48 64 128 256)

fail() {
    echo "package_test: $*" >&2
    exit 1
}

the_package() {
    local packages=("$work_dir"/solvardo_*.deb)
    if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
        fail "expected one solvardo_*.deb in $work_dir, found: ${packages[*]}"
    fi
    echo "${packages[0]}"
}

# Checks the installed files under `root` (/ or an unpacked package).
check_files() {
    local root=${1%/}
    for program in solvaren solvarnl solvaren-render solvarnl-render; do
        [ -x "$root/usr/bin/$program" ] || fail "$root/usr/bin/$program is missing"
    done
    desktop-file-validate "$root"/usr/share/applications/org.solvardo.solvar{en,nl}.desktop ||
        fail "a menu entry does not validate"
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "the AppStream description does not validate"
    for size in "${icon_sizes[@]}"; do
        local icon=$root/usr/share/icons/hicolor/${size}x$size/apps/solvardo.png
        file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size x $size PNG"
    done
    if [ -z "$root" ] && grep -rqs 'path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d; then
        echo "package_test: this machine's dpkg leaves out manual pages; not checking them"
        return
    fi
    for program in solvaren solvarnl solvaren-render solvarnl-render; do
        [ -e "$root/usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
    done
    for page in solvaren solvaren-render; do
        local warnings
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "manual page $page: $warnings"
    done
}

build_package() {
    local cpack=${1:?cpack missing}
    rm -rf "$work_dir"
    mkdir -p "$work_dir"
    "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work_dir" >"$work_dir/cpack.log" ||
        { cat "$work_dir/cpack.log"; fail "cpack failed"; }
    local package
    package=$(the_package)
    dpkg-deb --field "$package" Package Version Depends
    dpkg-deb --field "$package" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
    dpkg-deb --field "$package" Depends | grep -q libpng || fail "the package does not depend on libpng"

    lintian --fail-on error "$package" ||
        fail "lintian found errors"

    rm -rf "$work_dir/unpacked"
    dpkg-deb -x "$package" "$work_dir/unpacked"
    check_files "$work_dir/unpacked"
    echo "package_test: $(basename "$package") built and checked"
}

install_package() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "package_test: skipped: installing the package needs root (run the tests as root)"
        exit 77
    fi
    local package
    package=$(the_package)

    # Other test runs on this machine install and remove the same package: one at a time.
    mkdir -p /run/lock
    exec 9>/run/lock/solvardo-package-test.lock
    flock --timeout 900 9 || fail "another package test holds the lock"
    local installed_before=no
    dpkg-query -W -f='${Status}' solvardo 2>/dev/null | grep -q "install ok installed" &&
        installed_before=yes
    if [ $installed_before = no ]; then
        trap 'apt-get purge -y -qq solvardo >/dev/null || true' EXIT
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "$package" >"$work_dir/apt.log" 2>&1 ||
        { cat "$work_dir/apt.log"; fail "apt-get install failed"; }

    check_files /
    for program in solvaren solvarnl solvaren-render solvarnl-render; do
        [ "$(command -v $program)" = /usr/bin/$program ] || fail "$program is not found on the PATH"
    done

    # The installed render tools must draw exactly what the build tree's draw.
    local -A scripts=([solvaren-render]="c50{ENTER}n{ENTER}{WAIT 40}" [solvarnl-render]="T{WAIT 1}")
    for tool in "${!scripts[@]}"; do
        for from in installed built; do
            local binary=/usr/bin/$tool
            [ $from = installed ] || binary=$build_dir/$tool
            "$binary" --keys "${scripts[$tool]}" --max-seconds 120 --png "$work_dir/$tool-$from.png" \
                --text "$work_dir/$tool-$from.txt" || fail "$binary ended with status $?"
        done
        cmp "$work_dir/$tool-installed.png" "$work_dir/$tool-built.png" ||
            fail "the installed $tool draws another picture than the build tree's"
        cmp "$work_dir/$tool-installed.txt" "$work_dir/$tool-built.txt" ||
            fail "the installed $tool writes another text grid than the build tree's"
    done

    local window_test=$tests_dir/desktop_window_test.sh
    [ -x "$window_test" ] || fail "$window_test is missing: cannot start the installed solvaren"
    "$window_test" /usr/bin/solvaren || fail "the installed solvaren failed in its window"
    echo "package_test: installed, checked and run"
}

case $mode in
build) build_package "${3:-}" ;;
install) install_package ;;
*) fail "unknown mode $mode" ;;
esac
