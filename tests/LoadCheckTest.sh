#!/usr/bin/env bash
# `quillmere-host check` as a player meets it: each row checks the plugin against one framework
# of tests/loadcheck/LoadFixtures.cmake (or a file that is none), and holds the status and lines
# of the answer. With PLUGIN, the plugin is that DLL (--module); without, the one beside the
# program, as in the workbench's zip.
# Usage: LoadCheckTest.sh [--emulator WINE] QUILLMERE_HOST FIXTURES [PLUGIN]
set -uo pipefail
emulator=()
if [ "$1" = "--emulator" ]; then
    emulator=("$2")
    shift 2
fi
host=$1 fixtures=$2 plugin=${3:-}
module=()
[ -n "$plugin" ] && module=(--module "$plugin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# answer STATUS FRAMEWORK PATTERN...: the status, and for each extended regular expression a
# line of what the program said (standard output and error) that matches it.
answer() {
    local status=$1 framework=$2
    shift 2
    "${emulator[@]}" "$host" check "$framework" "${module[@]}" </dev/null >"$work/crlf" 2>&1
    local actual=$? pattern missed=()
    tr -d '\r' <"$work/crlf" >"$work/said" # Windows' line ends
    for pattern in "$@"; do
        grep -Eq -- "$pattern" "$work/said" || missed+=("$pattern")
    done
    if [ "$actual" -ne "$status" ] || ((${#missed[@]})); then
        echo "FAILED: check $framework: status $actual (expected $status)"
        for pattern in "${missed[@]}"; do
            echo "  expected a line matching: $pattern"
        done
        echo "  it said:"
        sed 's/^/    /' "$work/said"
        failures=$((failures + 1))
    fi
}

first="^Quillmere.dll loads into this framework: all 26 of its imports from pluginsdk.dll are there\.$"
one="^Quillmere.dll will not load into this framework: 1 of its 26 imports from pluginsdk.dll is missing\.$"
theirs="the framework's \`"
answer 0 "$fixtures/as-built/pluginsdk.dll" "$first" "^Both are 64-bit \(PE32\+ for x64\) DLLs" \
    "^The framework is a release build" "built against the framework's SDK of API version 95"
answer 0 "$fixtures/as-built" "$first"
answer 1 "$fixtures/float-made-double/pluginsdk.dll" "$one" \
    "^  Quillmere.dll calls: CVarWrapper CVarManagerWrapper::registerCvar\(std::string, std::string, std::string, bool, bool, float, bool, float, bool\)$" \
    "^  the framework has: CVarWrapper CVarManagerWrapper::registerCvar\(std::string, std::string, std::string, bool, bool, double, bool, float, bool\)$" \
    "^    ${theirs}registerCvar\` takes \`double\` as its sixth argument where Quillmere.dll passes \`float\`$" \
    "^What you can do: .*API version 95.*report this answer"
answer 1 "$fixtures/text-by-reference/pluginsdk.dll" "$one" \
    "${theirs}ExecuteUnrealCommand\` takes \`const std::string&\` as its first argument where Quillmere.dll passes \`std::string\`$"
answer 1 "$fixtures/member-made-const/pluginsdk.dll" "$one" "^    \`GetOnlineGame\` is a \`const\` member there$"
answer 1 "$fixtures/unsigned-long/pluginsdk.dll" "$one" \
    "${theirs}GetbRanked\` returns \`unsigned long\` where Quillmere.dll expects \`unsigned int\`$"
answer 1 "$fixtures/destructor-not-exported/pluginsdk.dll" "$one" \
    "^  Quillmere.dll calls: UniqueIDWrapper::~UniqueIDWrapper\(\)$" \
    "^  the framework exports no \`UniqueIDWrapper::~UniqueIDWrapper\`: its build may have made the destructor inline"
answer 1 "$fixtures/two-missing/pluginsdk.dll" \
    "^Quillmere.dll will not load into this framework: 2 of its 26 imports from pluginsdk.dll are missing\.$" \
    "exports no \`CVarWrapper::setValue\`$" "takes \`double\` as its sixth argument"
answer 1 "$fixtures/forwarded/pluginsdk.dll" "$one" \
    "^  Quillmere.dll calls: int GameSettingPlaylistWrapper::GetPlaylistId\(\) const$" \
    "^    the framework forwards it to sdkcore.\?GetPlaylistId@GameSettingPlaylistWrapper@@QEBAHXZ, which is not there$" \
    "getBoolValue@CVarWrapper@@QEBA_NXZ is forwarded to elsewhere\..*elsewhere.dll is not in the framework's folder"
answer 1 "$fixtures/debug-runtime/pluginsdk.dll" \
    "^Quillmere.dll will not work with this framework: all 26 of its imports from pluginsdk.dll are there, but the framework is a debug build\.$" \
    "^The framework is a debug build: its pluginsdk.dll imports ucrtbased.dll, Visual Studio's debug runtimes"
answer 1 "$fixtures/32-bit/pluginsdk.dll" \
    "^Quillmere.dll will not load into this framework: its pluginsdk.dll is 32-bit \(PE32 for x86\), and Quillmere.dll is 64-bit \(PE32\+ for x64\)\.$"
answer 1 "$fixtures" "^There are 10 pluginsdk.dll files in .*: each is checked\.$" "$first" "$one"

# Files that are no framework, each refused in a sentence naming it.
mkdir "$work/empty" "$work/dlls"
answer 2 "$work/empty" "^quillmere-host: there is no pluginsdk.dll in .*empty or in the 0 folders below it"
answer 2 "$work/nothing-here.dll" "cannot read .*nothing-here.dll: there is no such file or folder$"
cp /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/user32.dll "$work/dlls/pluginsdk.dll"
answer 2 "$work/dlls/pluginsdk.dll" \
    "pluginsdk.dll is not the framework's pluginsdk.dll: it exports nothing of the SDK's classes Quillmere.dll uses \(CVarManagerWrapper, .* and UniqueIDWrapper\)$"
printf 'LIBRARY pluginsdk.dll\r\n' >"$work/garbage.dll"
answer 2 "$work/garbage.dll" "garbage.dll is not a DLL that can be read here: it does not begin as a Windows program or DLL does"
head -c 1100 "$fixtures/as-built/pluginsdk.dll" >"$work/cut.dll"
answer 2 "$work/cut.dll" "cut.dll is not a DLL that can be read here: "
truncate -s 300M "$work/huge.dll"
answer 2 "$work/huge.dll" "huge.dll is not a DLL that can be read here: it is larger than 256 MiB"

if [ -n "$plugin" ]; then
    answer 0 "$fixtures/as-built" "is Windows' own, and is not checked on this system"
    module=(--module "$fixtures/as-built/pluginsdk.dll")
    answer 2 "$fixtures/as-built" "pluginsdk.dll is not a plugin for the framework: it imports nothing from pluginsdk.dll$"
    module=()
    answer 2 "$fixtures/as-built" "no Quillmere.dll stands beside the program .*: on this system, name the plugin's Windows DLL with --module PATH"
else
    # The system's own DLLs, found where Windows' loader finds them.
    answer 0 "$fixtures/as-built" "^This Windows' .*kernel32.dll has all [0-9]+ names Quillmere.dll imports from it\.$" \
        "^This Windows' .*ucrtbase.dll has all [0-9]+ names Quillmere.dll imports from it\.$"
fi

[ "$failures" -eq 0 ] && echo "check answered every framework as expected"
[ "$failures" -eq 0 ]
