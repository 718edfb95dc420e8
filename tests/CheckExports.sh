#!/usr/bin/env bash
# Holds every name a shipped DLL exports to the list kept for it in tests/exports/ (DLL.txt, a
# name a line): the simulated framework's pluginsdk.dll exports the SDK's classes and what the
# simulated host needs of them, and nothing of the framework's own machinery (its settings store
# is a library of its own). With --update, writes the lists from the DLLs instead (review the
# difference).
# Usage: CheckExports.sh [--update] READOBJ LISTS DLL...
set -uo pipefail
update=0
if [ "${1:-}" = "--update" ]; then
    update=1
    shift
fi
readobj=$1 lists=$2
shift 2
failures=0
# shellcheck source=support/reviewed_list.sh
source "$(dirname "$0")/support/reviewed_list.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for dll in "$@"; do
    name=$(basename "$dll")
    "$readobj" --coff-exports "$dll" | sed -n 's/^  Name: //p' | LC_ALL=C sort -u >"$work/$name"
    list="$lists/$name.txt"
    if ((update)); then
        cp "$work/$name" "$list"
        echo "wrote $list"
        continue
    fi
    held_to_list "$name" exports "$work/$name" "$list" || failures=$((failures + $?))
done
((update)) && exit 0
[ "$failures" -eq 0 ] && echo "$# DLLs export only their listed names"
[ "$failures" -eq 0 ]
