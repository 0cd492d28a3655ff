#!/usr/bin/env bash
# No generated file is made by more than one target of a Makefile build. Make gives each target
# that needs a custom command's file its own copy of the rule unless one target drives it, and
# two copies run side by side by a parallel build race for the file: a build that fails by
# chance. Skipped (77) for a build of another generator.
# Usage: build_rules_check.sh BUILD_DIR
set -euo pipefail
build_dir=${1:?usage: build_rules_check.sh BUILD_DIR}
# The targets of this build alone: the package test builds another tree inside this one.
targets=$build_dir/CMakeFiles/TargetDirectories.txt
[ -f "$build_dir/Makefile" ] && [ -f "$targets" ] ||
    { echo "build rules check skipped: not a Makefile build"; exit 77; }
rule_files=()
while IFS= read -r target; do
    [ ! -f "$target/build.make" ] || rule_files+=("$target/build.make")
done <"$targets"
# A custom command's rule: "OUTPUT: DEPENDS..." followed by the line that echoes its comment.
twice=$(awk '
    FNR == 1 { previous = "" }
    /cmake_echo_color/ && previous ~ /^[^ \t#][^:]*: / {
        output = previous
        sub(/: .*/, "", output)
        if (!((output, FILENAME) in seen)) {
            seen[output, FILENAME] = 1
            count[output]++
        }
    }
    { previous = $0 }
    END { for (output in count) if (count[output] > 1) print output }
' "${rule_files[@]}" | sort)
if [ -n "$twice" ]; then
    echo "build rules check: made by more than one target (let one custom target drive each):" >&2
    echo "$twice" >&2
    exit 1
fi
echo "build rules check: ${#rule_files[@]} targets, no file made by two"
