#!/usr/bin/env bash
# The graphical workbench under a virtual X server: a real pointer click on "Enable plugin"
# shows up in the timeline, and a screenshot is a picture, not a blank.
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

"$host" gui --config "$work/config.cfg" >"$work/timeline" 2>&1 &
gui_pid=$!
window=$(timeout 20 xdotool search --sync --name "Quillmere workbench" | head -n 1)
# "Enable plugin" is the first row of the settings window at the window's top left. A slow
# machine may not have drawn the page yet when the first click comes: click again until the
# plugin has seen one.
for _ in $(seq 20); do
    xdotool mousemove --window "$window" 27 46 click 1
    for _ in $(seq 10); do
        grep -q "cvar QuillmereEnabled 0" "$work/timeline" && break 2
        sleep 0.1
    done
done
if ! grep -q "cvar QuillmereEnabled 0" "$work/timeline"; then
    echo "the click did not reach the plugin; the timeline says:"
    cat "$work/timeline"
    exit 1
fi
# The host saved the value the variable holds last.
last=$(grep "cvar QuillmereEnabled" "$work/timeline" | tail -n 1 | awk '{ print $4 }')
grep -q "QuillmereEnabled \"$last\"" "$work/config.cfg"
kill "$gui_pid"
wait "$gui_pid" 2>/dev/null || true
gui_pid=""

XDG_CONFIG_HOME="$work" "$host" gui --screenshot "$work/shot.png" >/dev/null
read -r size colours < <("$png_colors" "$work/shot.png")
echo "screenshot $size with $colours colours"
[ "$colours" -gt 20 ]
