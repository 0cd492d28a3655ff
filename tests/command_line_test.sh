#!/usr/bin/env bash
# The command-line conventions of the programs, run as processes without a display:
#   command_line_test.sh VERSION PROGRAM...
# --help prints the usage on standard output with status 0, --version the name and VERSION with
# status 0; an unknown option or a stray argument prints one line of error and the same usage on
# standard error, with status 2. --help and --version that cannot be written (a full disc, a pipe
# whose reader has gone) are one line of write error and status 1.
set -uo pipefail

version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the program with no display to reach; sets status, and out and err hold what it wrote.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
}

for program in "$@"; do
    name=$(basename "$program")

    run "$program" --help
    [[ $status -eq 0 ]] || fail "$name --help: status $status"
    [[ -s $work/err ]] && fail "$name --help wrote to standard error: $(head -n 1 "$work/err")"
    head -n 1 "$work/out" | grep -q "^Usage: $name \[" ||
        fail "$name --help: no usage line: $(head -n 1 "$work/out")"
    grep -q "^  --version  *output version information and exit$" "$work/out" ||
        fail "$name --help does not list --version"
    cp "$work/out" "$work/usage"

    run "$program" --version
    [[ $status -eq 0 ]] || fail "$name --version: status $status"
    [[ -s $work/err ]] && fail "$name --version wrote to standard error"
    first=$(head -n 1 "$work/out")
    [[ $first == "$name (Solvardo) $version" ]] ||
        fail "$name --version: \"$first\", not \"$name (Solvardo) $version\""

    for option in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$option" >/dev/full 2>"$work/err" </dev/null
        status=$?
        [[ $status -eq 1 ]] || fail "$name $option >/dev/full: status $status, not 1"
        [[ $(cat "$work/err") == "$name: write error: No space left on device" ]] ||
            fail "$name $option >/dev/full: \"$(cat "$work/err")\" is not one line of write error"
    done

    # A pipe whose reader has gone: the write fails (no SIGPIPE ends the program unheard).
    rm -f "$work/pipe"
    mkfifo "$work/pipe"
    for option in --help --version; do
        exec {reader}<>"$work/pipe" {writer}>"$work/pipe" {reader}<&-
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$option" 1>&"$writer" 2>"$work/err" </dev/null
        status=$?
        exec {writer}>&-
        [[ $status -eq 1 ]] || fail "$name $option into a closed pipe: status $status, not 1"
        [[ $(cat "$work/err") == "$name: write error: Broken pipe" ]] ||
            fail "$name $option into a closed pipe: \"$(cat "$work/err")\" is not one line of write error"
    done

    # Standard output closed when the program started: --help and --version go nowhere, which is
    # a write error, not success.
    for option in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$option" >&- 2>"$work/err" </dev/null
        status=$?
        [[ $status -eq 1 ]] || fail "$name $option with standard output closed: status $status, not 1"
        [[ $(cat "$work/err") == "$name: write error: Bad file descriptor" ]] ||
            fail "$name $option with standard output closed: \"$(cat "$work/err")\""
    done

    for wrong in --bogus -z stray.png --version=2; do
        run "$program" "$wrong"
        [[ $status -eq 2 ]] || fail "$name $wrong: status $status, not 2"
        [[ -s $work/out ]] && fail "$name $wrong wrote to standard output"
        first=$(head -n 1 "$work/err")
        [[ $first == "$name: "*"$wrong"* || $first == "$name: --version"* ]] ||
            fail "$name $wrong: first line \"$first\" does not name the argument"
        tail -n +2 "$work/err" | cmp -s - "$work/usage" ||
            fail "$name $wrong: the usage does not follow the error line"
    done
done

# --save-keys, in the programs that have it: what cannot take the keys is one line and status 2
# before any window; a file that can take them is not touched when there is no window to run in.
printf '\x89PNG\r\n\x1a\n' >"$work/picture.png"
printf 'Bring the projector cable\n' >"$work/note.txt"
ln -s "$work/b.keys" "$work/a.keys"
ln -s "$work/missing/x.keys" "$work/b.keys"
mkdir -p "$work/folder"
other_file="it is neither the run's --keys-file nor a key script whose name ends in .keys, and stays as it is"
for program in "$@"; do
    name=$(basename "$program")
    run "$program" --help
    grep -q "^  --save-keys FILE " "$work/out" || continue
    while IFS='|' read -r file message; do
        run "$program" --save-keys "$file"
        [[ $status -eq 2 ]] || fail "$name --save-keys $file: status $status, not 2"
        [[ ! -s $work/out && $(wc -l <"$work/err") -eq 1 ]] ||
            fail "$name --save-keys $file: not one line on standard error alone"
        [[ $(cat "$work/err") == "$name: cannot save the keys in \"$file\": $message" ]] ||
            fail "$name --save-keys $file: \"$(cat "$work/err")\""
    done <<CASES
$work/folder|it is a folder
$work/none/way.keys|No such file or directory
$work/picture.png|$other_file
$work/note.txt|$other_file
$work/a.keys|No such file or directory
/dev/full|it is a device or a socket, not a file
CASES
    # Text from the command line is repeated on one line, its controls shown as code points.
    while IFS='|' read -r option value message; do
        run "$program" "$option" "$(printf '%b' "$value")"
        [[ $status -eq 2 && $(head -n 1 "$work/err") == "$name: $message" ]] ||
            fail "$name $option $value: status $status: \"$(head -n 1 "$work/err")\""
    done <<CASES
--save-keys|$work/none/\\e[31mred|cannot save the keys in "$work/none/U+001B[31mred": No such file or directory
--scaling|\\e[31mred|--scaling is fill or exact, not "U+001B[31mred"
CASES
    # As another user, another's file in a folder that keeps each user's files is refused before
    # the window, where it could not be replaced at the end.
    as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null && "${as_nobody[@]}" test -x "$program"; then
        mkdir -p "$work/sticky"
        chmod 1777 "$work/sticky"
        chmod 755 "$work"
        printf 'c50{ENTER}\n' >"$work/sticky/lesson.keys"
        chmod 666 "$work/sticky/lesson.keys"
        run "${as_nobody[@]}" "$program" --save-keys "$work/sticky/lesson.keys"
        [[ $status -eq 2 &&
            $(cat "$work/err") == "$name: cannot save the keys in \"$work/sticky/lesson.keys\": Operation not permitted" ]] ||
            fail "$name --save-keys another's file in a sticky folder: status $status: \"$(cat "$work/err")\""
    fi
    # Standard output closed when the program started takes no keys, by either name.
    for file in - /dev/stdout; do
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" --save-keys "$file" >&- 2>"$work/err" </dev/null
        status=$?
        [[ $status -eq 2 && $(cat "$work/err") == "$name: cannot save the keys in \"$file\": Bad file descriptor" ]] ||
            fail "$name --save-keys $file with standard output closed: status $status: \"$(cat "$work/err")\""
    done
    run "$program" --save-keys "$work/way.keys"
    [[ $status -eq 1 && ! -e $work/way.keys ]] ||
        fail "$name --save-keys without a display: status $status, or a file written"
    [[ -z $(ls -A "$work/folder") ]] || fail "$name --save-keys left a file behind"
    run "$program" --save-keys ""
    [[ $status -eq 2 ]] && head -n 1 "$work/err" | grep -q -- "--save-keys needs a file name" ||
        fail "$name --save-keys \"\": status $status: $(head -n 1 "$work/err")"
done

[[ $failures -eq 0 ]] && echo "command lines of $# programs: all as expected"
exit $((failures > 0))
