#!/usr/bin/env bash
# Rules of the sources that no compiler checks, each kept in one place:
# - every path made from text goes through Utf8Path (pathOf): a path made from a plain narrow
#   string takes the system's code page on Windows, which turns "Ω" into "O";
# - only the files named for their system (…Posix, …Linux, …Windows, …Glfw, …Win32) and
#   ApiExport.h ask which system the program is built for;
# - every source that CMake builds for one system only is named for that system;
# - Dear ImGui's internals (imgui_internal.h, which change between its releases) are read in
#   sim/host/ImGuiInternals.cpp alone.
# Usage: SourceRules.sh SOURCE_DIR
set -uo pipefail
cd "$1"
failures=0
sources=(sim Quillmere host)

narrow=$(grep -rnP '(fs|std::filesystem)::path\((?!"|std::wstring)' "${sources[@]}" \
    --include='*.cpp' --include='*.h' | grep -v 'sim/store/files/Utf8Path.h')
if [ -n "$narrow" ]; then
    echo "FAILED: a path made from text without pathOf:"
    echo "$narrow"
    failures=$((failures + 1))
fi

asking=$(grep -rln '_WIN32' "${sources[@]}" --include='*.cpp' --include='*.h' |
    grep -vE '(Posix|Linux|Windows|Glfw|Win32)\.(cpp|h)$|/ApiExport\.h$')
if [ -n "$asking" ]; then
    echo "FAILED: sources that ask which system they are built for, outside the system's files:"
    echo "$asking"
    failures=$((failures + 1))
fi

# The sources named inside `if(WIN32)` ... `else()` ... `endif()` of the build files (at any depth
# below such a test) are built for one system.
unnamed=$(find "${sources[@]}" -name CMakeLists.txt -print0 | xargs -0 awk '
    FNR == 1 { depth = 0; chosen = 0 }
    /^[ \t]*if\(/ { depth++; if ($0 ~ /^[ \t]*if\((NOT )?WIN32\)/ && !chosen) chosen = depth }
    chosen {
        line = $0
        while (match(line, /[A-Za-z0-9_\/]+\.cpp/)) {
            name = substr(line, RSTART, RLENGTH)
            if (name !~ /(Posix|Linux|Windows|Glfw|Win32)\.cpp$/) print FILENAME ": " name
            line = substr(line, RSTART + RLENGTH)
        }
    }
    /^[ \t]*endif\(/ { if (chosen == depth) chosen = 0; depth-- }')
if [ -n "$unnamed" ]; then
    echo "FAILED: sources built for one system that are not named for it:"
    echo "$unnamed"
    failures=$((failures + 1))
fi

internal=$(grep -rln 'imgui_internal.h' "${sources[@]}" --include='*.cpp' --include='*.h' |
    grep -vx 'sim/host/ImGuiInternals.cpp')
if [ -n "$internal" ]; then
    echo "FAILED: sources that read Dear ImGui's internals, outside sim/host/ImGuiInternals.cpp:"
    echo "$internal"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "the sources keep their rules"
