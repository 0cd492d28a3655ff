#!/usr/bin/env bash
# The Debian package, end to end.
#
#   package_test.sh build BUILD_DIR SOURCE_DIR CMAKE CPACK
#       builds the package twice, from two Release builds of the source in two folders, and
#       checks that both give the same bytes; checks the hardening of its programs, runs lintian
#       on it (every tag, also the pedantic and informational ones, counts as a failure) and
#       checks the menu entries, the AppStream description, the manual pages and the icons
#       inside it.
#   package_test.sh install BUILD_DIR
#       installs that package into this machine with apt-get, as a teacher would, checks the
#       installed files, compares a picture of the installed render tools with the build tree's
#       and starts the installed desktop program under a virtual X server. Installing needs root:
#       as another user it exits with 77, which CTest reports as skipped. The package is removed
#       again afterwards unless it was installed before.
set -euo pipefail

mode=${1:?usage: package_test.sh build|install BUILD_DIR [SOURCE_DIR CMAKE CPACK]}
build_dir=$(cd "${2:?build folder missing}" && pwd)
tests_dir=$(cd "$(dirname "$0")" && pwd)
work_dir=$build_dir/package-test
app_id=org.solvardo.Solvardo
icon_sizes=(16 32 48 64 128 256)
# Every edition of the list, and its program and render tool.
mapfile -t editions < <(sed -n 's/^    "\([a-z]*\) .*/\1/p' "$tests_dir/../text/editions.cmake")
programs=()
for edition in "${editions[@]}"; do
    programs+=("solvar$edition" "solvar$edition-render")
done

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
    for program in "${programs[@]}"; do
        [ -x "$root/usr/bin/$program" ] || fail "$root/usr/bin/$program is missing"
    done
    for edition in "${editions[@]}"; do
        desktop-file-validate "$root/usr/share/applications/org.solvardo.solvar$edition.desktop" ||
            fail "the menu entry of solvar$edition does not validate"
        grep -q "<binary>solvar$edition</binary>" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
            fail "the AppStream description does not list solvar$edition"
    done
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
    for program in "${programs[@]}"; do
        [ -e "$root/usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
    done
    local pages=(man1/solvaren man1/solvaren-render)
    for edition in "${editions[@]:1}"; do
        pages+=("man1/solvar$edition" "$edition/man1/solvar$edition")
    done
    for page in "${pages[@]}"; do
        local warnings
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "manual page $page: $warnings"
    done
    # Every edition but the English one has a page in its language, in its own language folder and
    # under its own name alike; every page of the desktop programs tells the exit statuses and the
    # environment.
    for edition in "${editions[@]:1}"; do
        cmp "$root/usr/share/man/man1/solvar$edition.1.gz" \
            "$root/usr/share/man/$edition/man1/solvar$edition.1.gz" ||
            fail "solvar$edition's page in man1 is not the page in its language"
    done
    local -A sections=([solvaren]="EXIT STATUS|ENVIRONMENT|Scroll Lock"
        [solvarnl]="AFSLUITSTATUS|OMGEVING|Scroll Lock" [solvarde]="RÜCKGABEWERT|UMGEBUNG"
        [solvarfr]="CODE DE RETOUR|ENVIRONNEMENT")
    for program in "${!sections[@]}"; do
        local text
        text=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/$program.1.gz" 2>/dev/null | tr -s '[:space:]' ' ')
        local IFS='|'
        for heading in ${sections[$program]}; do
            grep -q "$heading" <<<"$text" || fail "the manual page of $program does not tell: $heading"
        done
        unset IFS
    done
}

# A Release build of the source in `folder` and its package there.
build_and_pack() { # folder
    local folder=$1
    "$cmake" -S "$source_dir" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DSOLVARDO_TESTS=OFF \
        >"$folder.log" 2>&1 && "$cmake" --build "$folder" -j"$(nproc)" >>"$folder.log" 2>&1 &&
        "$cpack" -G DEB --config "$folder/CPackConfig.cmake" -B "$folder" >>"$folder.log" 2>&1 ||
        { cat "$folder.log"; fail "building the package in $folder failed"; }
}

# The programs carry Debian's hardening: fortified functions, the stack protector, relocations
# read-only and bound at start-up, and no compiler notes.
check_hardening() { # unpacked root
    for program in "${programs[@]}"; do
        local binary=$1/usr/bin/$program symbols headers dynamic sections
        symbols=$(readelf --dyn-syms --wide "$binary")
        headers=$(readelf --program-headers --wide "$binary")
        dynamic=$(readelf --dynamic --wide "$binary")
        sections=$(readelf --section-headers --wide "$binary")
        grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
        grep -q ' __[a-z_]*_chk@' <<<"$symbols" || fail "$program calls no fortified function"
        grep -q GNU_RELRO <<<"$headers" || fail "$program has no RELRO"
        grep -q 'FLAGS.*NOW' <<<"$dynamic" || fail "$program is not bound at start-up"
        ! grep -q '\.comment' <<<"$sections" || fail "$program keeps its .comment section"
        ! grep -q '\.debug_' <<<"$sections" || fail "$program is not stripped"
    done
}

build_package() {
    source_dir=$(cd "${1:?source folder missing}" && pwd)
    cmake=${2:?cmake missing}
    cpack=${3:?cpack missing}
    rm -rf "$work_dir"
    mkdir -p "$work_dir"
    build_and_pack "$work_dir/first"
    build_and_pack "$work_dir/second-build"
    local first=("$work_dir"/first/solvardo_*.deb) second=("$work_dir"/second-build/solvardo_*.deb)
    cmp "${first[0]}" "${second[0]}" ||
        fail "two builds of the same source give different packages: ${first[0]} ${second[0]}"
    cp "${first[0]}" "$work_dir/"
    local package
    package=$(the_package)
    dpkg-deb --field "$package" Package Version Depends
    dpkg-deb --field "$package" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
    dpkg-deb --field "$package" Depends | grep -q libpng || fail "the package does not depend on libpng"

    local tags
    tags=$(lintian --pedantic --display-info --display-experimental "$package" 2>/dev/null) ||
        fail "lintian failed: $tags"
    [ -z "$tags" ] || fail "lintian tags: $tags"

    rm -rf "$work_dir/unpacked"
    dpkg-deb -x "$package" "$work_dir/unpacked"
    check_hardening "$work_dir/unpacked"
    check_files "$work_dir/unpacked"
    echo "package_test: $(basename "$package") built twice the same, and checked"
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
    for program in "${programs[@]}"; do
        [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not found on the PATH"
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
build) build_package "${3:-}" "${4:-}" "${5:-}" ;;
install) install_package ;;
*) fail "unknown mode $mode" ;;
esac
