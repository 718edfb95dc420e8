#!/usr/bin/env bash
# The graphical workbench under a virtual X server: a real pointer click on "Enable plugin"
# shows up in the timeline and is recorded as a click line; the recorded session played again by
# `run` gives the very timeline the window showed; a screenshot is a picture, not a blank, and
# shows a toast the way the game draws it.
# Usage: GuiTest.sh QUILLMERE_HOST PNG_COLORS
set -euo pipefail
host=$1
png_colors=$2
# Under the sanitizers, leave out the leak check here only: the system's OpenGL driver keeps a
# little memory it never frees, out of our reach. The rest of the suite checks our own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
cleanup() {
    [ -n "${gui_pid:-}" ] && kill "$gui_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, whichever number is free.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# click_until X Y COMMAND...: clicks at X,Y in the window until COMMAND succeeds. A slow machine
# may not have drawn the window yet when the first click comes.
click_until() {
    local x=$1 y=$2
    shift 2
    for _ in $(seq 20); do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        for _ in $(seq 10); do
            "$@" && return 0
            sleep 0.1
        done
    done
    return 1
}

"$host" gui --config "$work/config.cfg" --record "$work/session.scenario" \
    >"$work/timeline" 2>"$work/errors" &
gui_pid=$!
window=$(timeout 20 xdotool search --sync --name "Quillmere workbench" | head -n 1)
# "Enable plugin" is the first row of the settings window at the window's top left.
if ! click_until 27 46 grep -q "cvar QuillmereEnabled 0" "$work/timeline"; then
    echo "the click did not reach the plugin; the timeline says:"
    cat "$work/timeline"
    exit 1
fi
# The host saved the value the variable holds last.
last=$(grep "cvar QuillmereEnabled" "$work/timeline" | tail -n 1 | awk '{ print $4 }')
grep -q "QuillmereEnabled \"$last\"" "$work/config.cfg" ||
    { echo "the settings file does not hold QuillmereEnabled \"$last\":"; cat "$work/config.cfg"; exit 1; }
grep -q "> click Enable plugin" "$work/timeline" ||
    { echo "the timeline shows no click line"; exit 1; }
# Closed politely, the window completes its recording; played again, it gives the same timeline.
kill -TERM "$gui_pid"
wait "$gui_pid" || { echo "the window did not close cleanly"; exit 1; }
gui_pid=""
grep -q "^click Enable plugin$" "$work/session.scenario" ||
    { echo "the recording holds no click line:"; cat "$work/session.scenario"; exit 1; }
"$host" run "$work/session.scenario" >"$work/replayed"
if ! diff "$work/timeline" "$work/replayed"; then
    echo "the recorded session does not replay to the window's timeline"
    exit 1
fi

# A window killed outright keeps its recording: each line reaches the file as it is played.
# Save timeline writes a new file, and asks before it replaces one.
(cd "$work" && exec "$host" gui --config "$work/config.cfg" --record "$work/killed.scenario" \
    >"$work/timeline2" 2>"$work/errors") &
gui_pid=$!
window=$(timeout 20 xdotool search --sync --name "Quillmere workbench" | head -n 1)
click_until 27 46 grep -q "cvar QuillmereEnabled" "$work/timeline2" ||
    { echo "the click did not reach the plugin"; exit 1; }
# "Save timeline" sits in the timeline's row of buttons.
click_until 560 419 test -s "$work/quillmere-timeline.txt"
grep -q "> click Enable plugin" "$work/quillmere-timeline.txt" ||
    { echo "Save timeline did not write the timeline"; exit 1; }
printf 'precious\n' >"$work/quillmere-timeline.txt"
xdotool mousemove --window "$window" 560 419 click 1
sleep 1
kill -KILL "$gui_pid"
wait "$gui_pid" || true
gui_pid=""
grep -qx precious "$work/quillmere-timeline.txt" ||
    { echo "Save timeline replaced a file without asking"; exit 1; }
grep -q "^click Enable plugin$" "$work/killed.scenario" ||
    { echo "the killed window's recording was lost:"; cat "$work/killed.scenario"; exit 1; }

# A picture starts from the defaults and leaves the user's settings alone.
printf 'console toggleQuillmere\n' >"$work/toast.scenario"
XDG_CONFIG_HOME="$work" "$host" gui --screenshot "$work/shot.png" "$work/toast.scenario" >/dev/null ||
    { echo "gui --screenshot failed"; exit 1; }
[ ! -e "$work/quillmere-host" ] || { echo "the screenshot touched the user's settings"; exit 1; }
# The toast's border is drawn in its accent colour, ffcc5a, and nothing else is.
read -r size colours accent < <("$png_colors" "$work/shot.png" ffcc5a)
echo "screenshot $size with $colours colours, $accent pixels of a toast's border"
[ "$colours" -gt 20 ] || { echo "the screenshot is nearly blank"; exit 1; }
[ "$accent" -gt 300 ] || { echo "the screenshot shows no toast"; exit 1; }
