#!/usr/bin/env bash
# The build's checks of an edition's text file: each case changes one text of the German file and
# the build must refuse it with a message naming the edition, the field, the text and the fault.
#   edition_texts_test.sh CMAKE SOURCE_FOLDER
set -uo pipefail

cmake=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=()

fail() {
    faults+=("$*")
}

# The German file with the msgstr of FIELD replaced by TEXT (PO-quoted, "\n" between lines).
with_text() {
    FIELD=$1 TEXT=$2 awk '
        $0 == "msgctxt \"" ENVIRON["FIELD"] "\"" { hit = 1 }
        hit && /^msgstr / { print "msgstr \"" ENVIRON["TEXT"] "\""; skip = 1; hit = 0; next }
        skip && /^"/ { next }
        { skip = 0; print }
    ' "$source/text/po/de.po" >"$work/de.po"
}

# CMake wraps its messages: compared with line ends and runs of blanks as one blank.
squeezed() {
    tr '\n' ' ' | tr -s ' '
}

# Runs the build's conversion of the German file in work; sets status and out.
convert() {
    "$cmake" -DCODE=de -DNAME=german -DBREAK_KEY=0 -DPO="$work/de.po" \
        -DENGLISH="$source/text/po/en.po" -DOUTPUT="$work/texts_de.cpp" \
        -P "$source/cmake/edition_texts.cmake" >"$work/out" 2>&1
    status=$?
}

# The file as it stands is taken, and its texts come out as code page 437.
cp "$source/text/po/de.po" "$work/de.po"
convert
if [[ $status -ne 0 ]]; then
    fail "the German file is refused: $(cat "$work/out")"
else
    grep -qF '.equator = "\x8E" "quator",' "$work/texts_de.cpp" ||
        fail "the terrestrial equator is not code page 437 bytes: $(grep -F '.equator' "$work/texts_de.cpp")"
fi

# field | text | what the refusal says besides the field and the text
cases=(
    'solar.equator|Œquateur|"Œ" is not in code page 437'
    'celestial.west|„Westen“|"„" is not in code page 437'
    'celestial.observer_caption|Beobachterin.|13 characters where it has room for 12'
    'terrestrial.latitude_circle|Breitenkreis des Beobachters|28 characters where it has room for 21'
    'celestial.result_template|> Breite : +###.#° <|the number field is +###.# (####) where English has +##.## (####)'
    'solar.latitude_template|Breite alfa :+##.## ##|(######) where English has +##.## (####)'
    'menu.sure_to_end|  -> Sicher?|12 characters, shorter than the 28 of menu.key_prompt'
    'solar.end_hint|  (ENDE: > 90°)|15 characters, shorter than the 28 of solar.key_hint'
    'terrestrial.exit_message|     ->   Bitte zweimal hintereinander eine Taste drücken|57 characters before its trailing blanks where only 47 are blanked'
    'menu.paragraph.4|= Schiefe der Ekliptik ändern.\nVorgabe 23.5 = Erde.|2 lines where English has 3'
    'menu.paragraph.4|= Schiefe der Ekliptik ändern: der Winkel zwischen Himmelsäquator und Ekliptik.\nVorgabe 23.5 = Erde.\nWählbar von 0 bis 90.|79 characters where the line has room for 73'
    'celestial.vault_caption|Himmels\tgewölbe|a control character'
    'celestial.zenith||no text (an empty msgstr)'
    'message.needs_value|{} braucht einen Wert|1 times {} where English has 2'
)
for case in "${cases[@]}"; do
    IFS='|' read -r field text expected <<<"$case"
    with_text "$field" "$text"
    convert
    message=$(squeezed <"$work/out")
    named=$(squeezed <<<"edition de ($work/de.po), field $field, text \"${text%%\\n*}")
    expected=$(squeezed <<<"$expected")
    if [[ $status -eq 0 ]]; then
        fail "$field \"$text\" is taken"
    elif [[ $message != *"${named% }"* ]]; then
        fail "$field \"$text\": the refusal does not name edition, field and text: $message"
    elif [[ $message != *"${expected% }"* ]]; then
        fail "$field \"$text\": the refusal does not say \"$expected\": $message"
    fi
done

# A msgid that is no longer the English text: the translation is out of date.
sed 's/^msgid "Himmelsgewölbe"$//; s/^msgid "Celestial vault"$/msgid "Sky"/' \
    "$source/text/po/de.po" >"$work/de.po"
convert
[[ $status -ne 0 && $(squeezed <"$work/out") == *"field celestial.vault_caption"*"now \"Celestial vault\""* ]] ||
    fail "an out-of-date msgid is taken: $(cat "$work/out")"

if [[ ${#faults[@]} -gt 0 ]]; then
    printf 'FAIL: %s\n' "${faults[@]}" >&2
    exit 1
fi
echo "the edition text checks: $((${#cases[@]} + 2)) cases as expected"
