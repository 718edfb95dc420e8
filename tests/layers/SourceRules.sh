#!/usr/bin/env bash
# Rules of the sources that no compiler checks, each kept in one place:
# - every path made from text goes through Utf8Path (pathOf): a path made from a plain narrow
#   string takes the system's code page on Windows, which turns "Ω" into "O";
# - only the files named for their system (…Posix, …Windows, …Glfw, …Win32) and ApiExport.h ask
#   which system the program is built for.
# Usage: SourceRules.sh SOURCE_DIR
set -uo pipefail
cd "$1"
failures=0
sources=(sim Quillmere host)

narrow=$(grep -rnP '(fs|std::filesystem)::path\((?!"|std::wstring)' "${sources[@]}" \
    --include='*.cpp' --include='*.h' | grep -v 'sim/sdk/files/Utf8Path.h')
if [ -n "$narrow" ]; then
    echo "FAILED: a path made from text without pathOf:"
    echo "$narrow"
    failures=$((failures + 1))
fi

asking=$(grep -rln '_WIN32' "${sources[@]}" --include='*.cpp' --include='*.h' |
    grep -vE '(Posix|Windows|Glfw|Win32)\.(cpp|h)$|/ApiExport\.h$')
if [ -n "$asking" ]; then
    echo "FAILED: sources that ask which system they are built for, outside the system's files:"
    echo "$asking"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "the sources keep their rules"
