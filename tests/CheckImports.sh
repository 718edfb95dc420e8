#!/usr/bin/env bash
# Holds every import of each shipped Windows module to the list kept for it in tests/imports/
# (MODULE.txt, a "DLL NAME" line each), and every import from Windows' own DLLs to the names
# Windows exports, as the import libraries Debian's mingw-w64 makes from Microsoft's export
# lists carry them: Wine exports more than Windows does (its kernel32 has __chkstk, its
# ucrtbase __std_terminate), and a module that imports such a name loads under Wine only.
# With --update, writes the lists from the modules instead (review the difference).
# Usage: CheckImports.sh [--update] READOBJ NM WINDOWS_LIBRARIES LISTS MODULE...
set -uo pipefail
update=0
if [ "${1:-}" = "--update" ]; then
    update=1
    shift
fi
readobj=$1 nm=$2 windows_libraries=$3 lists=$4
shift 4
failures=0
# shellcheck source=support/reviewed_list.sh
source "$(dirname "$0")/support/reviewed_list.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# imports MODULE: "dll name" lines, the DLL's name in lower case, sorted.
imports() {
    "$readobj" --coff-imports "$1" | awk '
        /^  Name: / { dll = tolower($2) }
        /^  Symbol: / { print dll, $2 }' | LC_ALL=C sort -u
}

# exported DLL: the names Windows' DLL exports, from its import library.
exported() {
    local library="$windows_libraries/lib${1%.dll}.a"
    [ -f "$library" ] || return 1
    "$nm" --defined-only "$library" 2>/dev/null | awk '$3 ~ /^__imp_/ { print substr($3, 7) }' |
        LC_ALL=C sort -u
}

for module in "$@"; do
    name=$(basename "$module")
    imports "$module" >"$work/$name.found"
    list="$lists/$name.txt"
    if ((update)); then
        cp "$work/$name.found" "$list"
        echo "wrote $list"
        continue
    fi
    held_to_list "$name" imports "$work/$name.found" "$list" || failures=$((failures + $?))
    for dll in $(cut -d' ' -f1 "$work/$name.found" | uniq); do
        [ "$dll" = "pluginsdk.dll" ] && continue
        if ! exported "$dll" >"$work/$dll.exports"; then
            echo "FAILED: $name imports from $dll, which is not one of Windows' DLLs here"
            failures=$((failures + 1))
            continue
        fi
        missing=$(awk -v dll="$dll" '$1 == dll { print $2 }' "$work/$name.found" |
            LC_ALL=C comm -23 - "$work/$dll.exports")
        if [ -n "$missing" ]; then
            echo "FAILED: $name imports from $dll what Windows' $dll does not export (expected only Windows' own exports):"
            sed 's/^/  /' <<<"$missing"
            failures=$((failures + 1))
        fi
    done
done
((update)) && exit 0
[ "$failures" -eq 0 ] && echo "$# modules import only their listed names, each exported by Windows"
[ "$failures" -eq 0 ]
