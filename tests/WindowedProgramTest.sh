#!/usr/bin/env bash
# The Windows workbench as Explorer starts it (no console, no standard handles), under Wine on a
# virtual display: quillmere-hostw.exe opens the window on the demo with no console window,
# and every failure at the start is said in a message box titled with the program's name, then
# ends with its status; quillmere-host.exe, the console program, started so, does the same. A
# framework's pluginsdk.dll or folder dropped on it is checked, the answer shown in a window.
# Usage: WindowedProgramTest.sh WINE QUILLMERE_HOSTW_EXE LOAD_FIXTURES
set -uo pipefail
wine=$1
programs=$(dirname "$2")
fixtures=$3
work=$(mktemp -d)
cleanup() {
    [ -n "${wineserver:-}" ] && "${wineserver[@]}" -k 2>/dev/null || true
    stop_displays
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# shellcheck source=support/await.sh
source "$(dirname "$0")/support/await.sh"
# shellcheck source=support/virtual_display.sh
source "$(dirname "$0")/support/virtual_display.sh"
start_display 1280x800
start_wine_prefix "$wine"
export WINEDEBUG=-all

# The programs, in a folder named in Greek and Japanese, as a player unpacks them.
folder="$work/Δοκιμή 試し"
mkdir -p "$folder"
cp "$programs"/{quillmere-hostw.exe,quillmere-host.exe,pluginsdk.dll,Quillmere.dll} "$folder/"

# explorer PROGRAM ARGUMENTS...: PROGRAM in $folder started as Explorer starts it; its status
# goes to $work/status when it ends.
explorer() {
    rm -f "$work/status"
    (cd "$folder" && "$wine" start /wait /unix "$folder/$1" "${@:2}" >/dev/null 2>&1
     echo $? >"$work/status") &
}
# windows_named NAME: the windows with that very title.
windows_named() {
    xdotool search --name "^$1\$" 2>/dev/null
}
# answer_message_box CASE STATUS: a message box titled quillmere-host is shown; once it is
# answered, the program ends with STATUS.
answer_message_box() {
    local box
    if ! await windows_named quillmere-host >/dev/null; then
        fail "$1: no message box"
        return
    fi
    xdotool search --name "Quillmere workbench\$" >/dev/null 2>&1 && fail "$1: a window beside the message box"
    # A real key press on the box, whose release then reaches whatever has the keyboard: sent
    # to the box, a release would find it gone, and the key would stay down for the next one.
    # On a busy machine the box may take the keyboard only after the press has gone by: while
    # the box stays, it is given the keyboard and pressed again.
    for _ in $(seq 10); do
        box=$(windows_named quillmere-host | head -n 1)
        [ -n "$box" ] && [ ! -s "$work/status" ] || break
        timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null
        xdotool key Return
        for _ in $(seq 30); do
            [ -s "$work/status" ] && break
            sleep 0.1
        done
    done
    await test -s "$work/status" || { fail "$1: the program did not end"; return; }
    [ "$(cat "$work/status")" = "$2" ] || fail "$1: status $(cat "$work/status"), not $2"
}

# A double-click: the window on the demo, and no console window.
explorer quillmere-hostw.exe
await windows_named "demo - Quillmere workbench" >/dev/null || fail "a double-click opened no window on the demo"
others=$(xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
    xdotool getwindowname "$w"; done | grep -v -x -e "demo - Quillmere workbench" -e "Default IME")
[ -z "$others" ] || fail "a double-click opened other windows too: $others"
"$wine" taskkill /im quillmere-hostw.exe >/dev/null 2>&1
await test -s "$work/status" && [ "$(cat "$work/status")" = 0 ] || fail "the window did not close cleanly"

# Scenario files dropped on the program (or opened with it): the window opens on them, played as
# run plays them, from the default settings and saving none: the player's saved settings, which
# this one would change, stay byte for byte. One whose expectation is not met opens it too, and
# says so in a box once it closes (status 1).
roaming=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
mkdir -p "$roaming/quillmere-host"
printf 'casualEnabled "1"\r\ntrainingMap "Mine_P"  # my own\r\n' >"$roaming/quillmere-host/config.cfg"
cp "$roaming/quillmere-host/config.cfg" "$work/config.before"
printf 'click Enable for casual\nconsole trainingMap Fremdes_P\ngame online playlist=11 ranked=0\nevent match-ended\nexpect host freeplay on Fremdes_P\n' >"$folder/good.scenario"
printf 'game online playlist=11 ranked=0\nevent match-ended\nexpect host freeplay on Elsewhere\n' >"$folder/unmet.scenario"
for dropped in good:0 unmet:1; do
    explorer quillmere-hostw.exe "$("$wine" winepath -w "$folder/${dropped%:*}.scenario" 2>/dev/null)"
    await windows_named "${dropped%:*}.scenario - Quillmere workbench" >/dev/null ||
        fail "${dropped%:*}.scenario dropped opened no window named for it"
    "$wine" taskkill /im quillmere-hostw.exe >/dev/null 2>&1
    if [ "${dropped#*:}" = 0 ]; then
        await test -s "$work/status" && [ "$(cat "$work/status")" = 0 ] ||
            fail "the window on a dropped file did not close cleanly"
    else
        answer_message_box "a dropped file's unmet expectation" 1
    fi
done

cmp -s "$work/config.before" "$roaming/quillmere-host/config.cfg" ||
    fail "a dropped file changed the player's saved settings: $(cat "$roaming/quillmere-host/config.cfg")"

# A device's name (NUL answers as if it were there) is no file dropped: a box, no window.
explorer quillmere-hostw.exe NUL.scenario
answer_message_box "a device's name given" 2

# A program dropped by mistake is refused in one sentence, in a box that fits an 800x600 screen;
# a folder dropped is called a folder.
explorer quillmere-hostw.exe "$("$wine" winepath -w "$folder/Quillmere.dll" 2>/dev/null)"
if await windows_named quillmere-host >/dev/null; then
    eval "$(xdotool getwindowgeometry --shell "$(windows_named quillmere-host | head -n 1)")"
    [ "$WIDTH" -le 800 ] || fail "the box for a dropped DLL is $WIDTH pixels wide"
fi
answer_message_box "a DLL dropped" 2
mkdir "$folder/scenarios"
explorer quillmere-hostw.exe "$("$wine" winepath -w "$folder/scenarios" 2>/dev/null)"
answer_message_box "a folder dropped" 2

# A framework dropped, its pluginsdk.dll or its folder: the answer in a window of text, and the
# check's status once it is closed.
explorer quillmere-hostw.exe "$("$wine" winepath -w "$fixtures/as-built/pluginsdk.dll" 2>/dev/null)"
answer_message_box "a framework's pluginsdk.dll dropped" 0
explorer quillmere-hostw.exe "$("$wine" winepath -w "$fixtures/two-missing" 2>/dev/null)"
answer_message_box "a framework's folder dropped" 1

# A command that prints, asked of the windowed program, which has no console to print to: said in
# a box (naming the console program for it), status 2.
good=$("$wine" winepath -w "$folder/good.scenario" 2>/dev/null)
for asked in "run $good" "test $good" info; do
    # shellcheck disable=SC2086 # the command and its file, as two words
    explorer quillmere-hostw.exe $asked
    answer_message_box "${asked%% *} asked of the windowed program" 2
done

# Help and the version, asked of the windowed program, in a window of text titled as the boxes.
for asked in --help --version help; do
    explorer quillmere-hostw.exe "$asked"
    answer_message_box "$asked" 0
done

# No OpenGL 3: the version found, in a message box; status 1, never a crash.
export MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLSL_VERSION_OVERRIDE=120
explorer quillmere-hostw.exe
answer_message_box "OpenGL 2.1" 1
explorer quillmere-host.exe
answer_message_box "OpenGL 2.1, the console program" 1
unset MESA_GL_VERSION_OVERRIDE MESA_GLSL_VERSION_OVERRIDE

# A settings file that is not one, and a mistyped option.
printf 'ELF\0\1' >"$folder/bad.cfg"
explorer quillmere-hostw.exe gui --config bad.cfg
answer_message_box "a settings file of NUL bytes" 2
explorer quillmere-hostw.exe gui --bogus
answer_message_box "an unknown option" 2

# Quillmere.dll missing.
rm "$folder/Quillmere.dll"
explorer quillmere-hostw.exe
answer_message_box "no Quillmere.dll" 1

[ "$failures" -eq 0 ] || exit 1
echo "the windowed program opened the demo, and said each failure in a message box"
