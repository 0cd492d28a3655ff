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

# Sets `name`, the program's, and `code`, its edition's (en, nl, de, fr), for PROGRAM.
name_and_code() {
    name=$(basename "$1")
    code=${name#solvar}
    code=${code%-render}
}

# Each edition's own words for them, by the code in its program's name.
declare -A usage_words=([en]="Usage:" [nl]="Gebruik:" [de]="Aufruf:" [fr]=$'Utilisation\xc2\xa0:')
declare -A version_words=([en]="output version information and exit" [nl]="toont de versie en stopt"
    [de]="zeigt die Versionsinformation an und beendet das Programm"
    [fr]="affiche la version et s'arrête")
declare -A write_error_words=([en]="write error" [nl]="schrijffout" [de]="Schreibfehler"
    [fr]="erreur d'écriture")
declare -A needs_file_words=([en]="needs a file name" [nl]="heeft een bestandsnaam nodig"
    [de]="braucht einen Dateinamen" [fr]="attend un nom de fichier")

for program in "$@"; do
    name_and_code "$program"
    [[ -n ${usage_words[$code]:-} ]] || { fail "$name: no words of the edition $code in this test"; continue; }

    run "$program" --help
    [[ $status -eq 0 ]] || fail "$name --help: status $status"
    [[ -s $work/err ]] && fail "$name --help wrote to standard error: $(head -n 1 "$work/err")"
    head -n 1 "$work/out" | grep -q "^${usage_words[$code]} $name \[" ||
        fail "$name --help: no usage line: $(head -n 1 "$work/out")"
    grep -q "^  --version  *${version_words[$code]}$" "$work/out" ||
        fail "$name --help does not list --version"
    # Every program, desktop and render tool, of every edition shows the colour-safe colours.
    grep -q "^  --colour-safe  " "$work/out" || fail "$name --help does not list --colour-safe"
    cp "$work/out" "$work/usage"
    # Every line within 80 characters (UTF-8 counted as characters).
    widest=$(LC_ALL=C.UTF-8 wc -L <"$work/out")
    [[ $widest -le 80 ]] || fail "$name --help has a line of $widest characters"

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
        [[ $(cat "$work/err") == "$name: ${write_error_words[$code]}: No space left on device" ]] ||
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
        [[ $(cat "$work/err") == "$name: ${write_error_words[$code]}: Broken pipe" ]] ||
            fail "$name $option into a closed pipe: \"$(cat "$work/err")\" is not one line of write error"
    done

    # Standard output closed when the program started: --help and --version go nowhere, which is
    # a write error, not success.
    for option in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$option" >&- 2>"$work/err" </dev/null
        status=$?
        [[ $status -eq 1 ]] || fail "$name $option with standard output closed: status $status, not 1"
        [[ $(cat "$work/err") == "$name: ${write_error_words[$code]}: Bad file descriptor" ]] ||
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
declare -A scaling_words=([en]="--scaling is fill or exact, not" [nl]="--scaling is fill of exact, niet"
    [de]="--scaling ist fill oder exact, nicht" [fr]="--scaling vaut fill ou exact, et non")
# What cannot take the keys, in each edition's words: "%s" the file, then the reason.
declare -A cannot_save_words=([en]='cannot save the keys in "%s": %s'
    [nl]='kan de toetsen niet bewaren in "%s": %s' [de]='kann die Tasten nicht in "%s" speichern: %s'
    [fr]="impossible d'enregistrer les touches dans \"%s\" : %s")
declare -A folder_words=([en]="it is a folder" [nl]="het is een map" [de]="es ist ein Ordner"
    [fr]="c'est un dossier")
declare -A device_words=([en]="it is a device or a socket, not a file"
    [nl]="het is een apparaat of een socket, geen bestand"
    [de]="es ist ein Gerät oder ein Socket, keine Datei"
    [fr]="c'est un périphérique ou une socket, pas un fichier")
declare -A other_file_words=(
    [en]="it is neither the run's --keys-file nor a key script whose name ends in .keys, and stays as it is"
    [nl]="het is niet de --keys-file van de sessie en ook geen toetsenscript waarvan de naam op .keys eindigt, en blijft zoals het is"
    [de]="sie ist weder die --keys-file der Sitzung noch ein Tastenskript, dessen Name auf .keys endet, und bleibt, wie sie ist"
    [fr]="ce n'est ni le --keys-file de la séance ni un script de touches dont le nom finit par .keys, et il reste tel quel")
# The line of the edition `code` that FILE cannot take the keys, for REASON.
cannot_save() {
    # shellcheck disable=SC2059 # the edition's words hold the places of the file and the reason
    printf -- "${cannot_save_words[$code]}" "$1" "$2"
}
for program in "$@"; do
    name_and_code "$program"
    run "$program" --help
    grep -q "^  --save-keys FILE " "$work/out" || continue
    while IFS='|' read -r file message; do
        run "$program" --save-keys "$file"
        [[ $status -eq 2 ]] || fail "$name --save-keys $file: status $status, not 2"
        [[ ! -s $work/out && $(wc -l <"$work/err") -eq 1 ]] ||
            fail "$name --save-keys $file: not one line on standard error alone"
        [[ $(cat "$work/err") == "$name: $(cannot_save "$file" "$message")" ]] ||
            fail "$name --save-keys $file: \"$(cat "$work/err")\""
    done <<CASES
$work/folder|${folder_words[$code]}
$work/none/way.keys|No such file or directory
$work/picture.png|${other_file_words[$code]}
$work/note.txt|${other_file_words[$code]}
$work/a.keys|No such file or directory
/dev/full|${device_words[$code]}
CASES
    # Text from the command line is repeated on one line, its controls shown as code points.
    while IFS='|' read -r option value message; do
        run "$program" "$option" "$(printf '%b' "$value")"
        [[ $status -eq 2 && $(head -n 1 "$work/err") == "$name: $message" ]] ||
            fail "$name $option $value: status $status: \"$(head -n 1 "$work/err")\""
    done <<CASES
--save-keys|$work/none/\\e[31mred|$(cannot_save "$work/none/U+001B[31mred" "No such file or directory")
--scaling|\\e[31mred|${scaling_words[$code]} "U+001B[31mred"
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
            $(cat "$work/err") == "$name: $(cannot_save "$work/sticky/lesson.keys" "Operation not permitted")" ]] ||
            fail "$name --save-keys another's file in a sticky folder: status $status: \"$(cat "$work/err")\""
    fi
    # Standard output closed when the program started takes no keys, by either name.
    for file in - /dev/stdout; do
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" --save-keys "$file" >&- 2>"$work/err" </dev/null
        status=$?
        [[ $status -eq 2 && $(cat "$work/err") == "$name: $(cannot_save "$file" "Bad file descriptor")" ]] ||
            fail "$name --save-keys $file with standard output closed: status $status: \"$(cat "$work/err")\""
    done
    run "$program" --save-keys "$work/way.keys"
    [[ $status -eq 1 && ! -e $work/way.keys ]] ||
        fail "$name --save-keys without a display: status $status, or a file written"
    [[ -z $(ls -A "$work/folder") ]] || fail "$name --save-keys left a file behind"
    run "$program" --save-keys ""
    [[ $status -eq 2 ]] && head -n 1 "$work/err" | grep -q -- "--save-keys ${needs_file_words[$code]}" ||
        fail "$name --save-keys \"\": status $status: $(head -n 1 "$work/err")"
done

# A key script's faults, in each edition's words: a fault in the script (after the program's own
# prefix), a file that cannot be read, and both ways of giving a script at once (which the render
# tool refuses as a fault of the command line).
declare -A script_fault_words=([en]='position 2, item "{SHOT .x}": a SHOT name takes letters, digits'
    [nl]='positie 2, item "{SHOT .x}": een SHOT-naam bestaat uit letters, cijfers'
    [de]='Position 2, Element "{SHOT .x}": ein SHOT-Name besteht aus Buchstaben, Ziffern'
    [fr]='position 2, élément "{SHOT .x}" : un nom de SHOT se compose de lettres, de chiffres')
declare -A unreadable_words=([en]='cannot read the key script "%s": No such file or directory'
    [nl]='kan het toetsenscript "%s" niet lezen: No such file or directory'
    [de]='kann das Tastenskript "%s" nicht lesen: No such file or directory'
    [fr]='impossible de lire le script de touches "%s" : No such file or directory')
declare -A both_scripts_words=([en]="--keys and --keys-file cannot be used together"
    [nl]="--keys en --keys-file kunnen niet samen worden gebruikt"
    [de]="--keys und --keys-file können nicht zusammen verwendet werden"
    [fr]="--keys et --keys-file ne peuvent pas être utilisés ensemble"
    [en-render]="--keys and --keys-file both give the script: give one of them"
    [nl-render]="--keys en --keys-file geven allebei het script: geef er één"
    [de-render]="--keys und --keys-file geben beide das Skript an: geben Sie nur eines an"
    [fr-render]="--keys et --keys-file donnent tous deux le script : n'en donnez qu'un")
# A value the render tools refuse, two outputs that would write one file, and the keys left when
# the program ended (SPACE, SPACE ends it), in each edition's words.
declare -A not_reached_words=(
    [en]='the program ended before the script was done; the first item not reached: position 15, item "x"'
    [nl]='het programma eindigde voordat het script klaar was; het eerste item dat niet bereikt werd: positie 15, item "x"'
    [de]='das Programm endete, bevor das Skript fertig war; das erste nicht erreichte Element: Position 15, Element "x"'
    [fr]="le programme s'est terminé avant la fin du script ; premier élément non atteint : position 15, élément \"x\"")
declare -A clock_words=([en]="--clock needs a time of day as HH:MM:SS, not"
    [nl]="--clock heeft een tijdstip als HH:MM:SS nodig, niet"
    [de]="--clock braucht eine Uhrzeit als HH:MM:SS, nicht"
    [fr]="--clock attend une heure sous la forme HH:MM:SS, et non")
declare -A same_file_words=([en]='--png and --gif would both write "%s"'
    [nl]='--png en --gif zouden allebei "%s" schrijven'
    [de]='--png und --gif würden beide "%s" schreiben'
    [fr]='--png et --gif écriraient tous deux "%s"')
for program in "$@"; do
    name_and_code "$program"
    if [[ $name == *-render ]]; then
        run "$program" --clock 24:00:00 --text "$work/run.txt"
        [[ $status -eq 2 && $(head -n 1 "$work/err") == "$name: ${clock_words[$code]} \"24:00:00\"" ]] ||
            fail "$name --clock 24:00:00: status $status: \"$(head -n 1 "$work/err")\""
        run "$program" --keys '{SPACE}{SPACE}x' --text "$work/run.txt"
        [[ $status -eq 0 && $(cat "$work/err") == "$name: ${not_reached_words[$code]}" ]] ||
            fail "$name, keys left at the end: status $status: \"$(cat "$work/err")\""
        rm -f "$work/run.txt"
        run "$program" --keys a --png "$work/same.png" --gif "$work/same.png"
        # shellcheck disable=SC2059 # the edition's words hold the place of the file's name
        expected=$(printf -- "${same_file_words[$code]}" "$work/same.png")
        [[ $status -eq 2 && $(cat "$work/err") == "$name: $expected" && ! -e $work/same.png ]] ||
            fail "$name two outputs into one file: status $status: \"$(cat "$work/err")\""
    fi
    output=()
    [[ $name == *-render ]] && output=(--text "$work/run.txt")
    # shellcheck disable=SC2059 # the edition's words hold the place of the file's name
    unreadable=$(printf "${unreadable_words[$code]}" "$work/none.keys")
    while IFS='|' read -r case expected; do
        case $case in
        fault) run "$program" --keys 'a{SHOT .x}' "${output[@]}" ;;
        unreadable) run "$program" --keys-file "$work/none.keys" "${output[@]}" ;;
        both) run "$program" --keys a --keys-file "$work/none.keys" "${output[@]}" ;;
        esac
        first=$(head -n 1 "$work/err")
        [[ $status -eq 2 && ($first == "$name: $expected" || ($case == fault && $first == "$name: "*", $expected"*)) ]] ||
            fail "$name key script $case: status $status: \"$first\""
    done <<CASES
fault|${script_fault_words[$code]}
unreadable|$unreadable
both|${both_scripts_words[${name#solvar}]}
CASES
    [[ ! -e $work/run.txt ]] || fail "$name wrote an output despite a bad key script"
done

[[ $failures -eq 0 ]] && echo "command lines of $# programs: all as expected"
exit $((failures > 0))
