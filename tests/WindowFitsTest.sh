#!/usr/bin/env bash
# The window fits every screen and scales with it: on an 800x600 screen it opens whole within it;
# at 192 DPI (Xft.dpi on Linux, LogPixels under Wine) on a 3840x2160 screen it draws twice as
# large, fonts and all; Ctrl+=, Ctrl+wheel and Ctrl+0 zoom it, and the zoom is kept in the
# workbench's own window.cfg, never in the plugin's settings.
# Usage: WindowFitsTest.sh [--emulator WINE] QUILLMERE_HOST PNG_COLORS
set -euo pipefail
# shellcheck source=support/window_test.sh
source "$(dirname "$0")/support/window_test.sh"

# The size of a picture the window drew, WIDTHxHEIGHT.
picture_size() {
    "${host[@]}" gui --demo --screenshot "$work/picture.png" >/dev/null 2>"$work/picture.errors" ||
        { echo "gui --screenshot failed:"; cat "$work/picture.errors"; exit 1; }
    "${png_colors[@]}" "$work/picture.png" | tr -d '\r' | cut -d ' ' -f 1
}
# open_window ARGUMENTS...: the window, once it has drawn itself; $window is its X window, and
# $work/controls.shown where it drew its controls.
open_window() {
    "${host[@]}" gui --controls "$work/controls" "$@" >/dev/null 2>"$work/window.errors" &
    gui_pid=$!
    await test -s "$work/controls" || {
        echo "the window wrote no control map; the program said:"
        cat "$work/window.errors"
        exit 1
    }
    window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "Quillmere workbench" | head -n 1)
    mv "$work/controls" "$work/controls.shown"
}
# The pixels between two rows of the settings page, as the window drew them: text and rows
# drawn for the screen's scale are that much farther apart.
row_gap() {
    tr -d '\r' <"$work/controls.shown" |
        awk '{ y = $2; sub(/^[^ ]+ [^ ]+ /, "") }
             $0 == "Enable for casual" { a = y } $0 == "Enable for tournaments" { b = y }
             END { print b - a }'
}
close_window() {
    kill "$gui_pid" 2>/dev/null || true
    wait "$gui_pid" 2>/dev/null || true
    gui_pid=""
    [ ${#emulator[@]} -eq 0 ] || "${wineserver[@]}" -w
}

start_display 800x600
if [ ${#emulator[@]} -gt 0 ]; then
    start_wine_prefix "${emulator[0]}"
fi
# The whole window, its frame and title bar included, on an 800x600 screen.
open_window --demo
gap_at_96=$(row_gap)
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "on 800x600: the window at $X,$Y, $WIDTH x $HEIGHT"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 800 ] && [ $((Y + HEIGHT)) -le 600 ] ||
    { echo "the window reaches past an 800x600 screen"; exit 1; }
close_window

# At 100% on a large screen the window is 1180x720; at 192 DPI, twice that.
start_display 3840x2160 192
if [ ${#emulator[@]} -gt 0 ]; then
    "${emulator[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
    "${wineserver[@]}" -w
fi
size=$(picture_size)
echo "on 3840x2160 at 192 DPI: $size"
[ "$size" = 2360x1440 ] || { echo "the window does not scale with the screen's DPI"; exit 1; }
# Its text and rows too, not only its frame: the page's rows twice as far apart as at 96 DPI.
open_window --demo
gap_at_192=$(row_gap)
close_window
echo "rows of the page $gap_at_96 px apart at 96 DPI, $gap_at_192 px at 192 DPI"
[ "$gap_at_96" -gt 0 ] && [ $((gap_at_192 * 10)) -ge $((gap_at_96 * 18)) ] ||
    { echo "the text is not scaled for the screen (expected rows at least 1.8 times as far apart)"; exit 1; }

# A second window opens apart from the first, a step down and right, within the screen.
open_window --demo
first_pid=$gui_pid
eval "$(xdotool getwindowgeometry --shell "$window")"
first_x=$X first_y=$Y
open_window --demo
eval "$(xdotool getwindowgeometry --shell "$window")"
kill "$first_pid"
close_window
echo "two windows at $first_x,$first_y and $X,$Y"
[ $((X - first_x)) -ge 32 ] && [ $((Y - first_y)) -ge 32 ] &&
    [ $((X + WIDTH)) -le 3840 ] && [ $((Y + HEIGHT)) -le 2160 ] ||
    { echo "the second window does not stand apart from the first within the screen"; exit 1; }

# The zoom: each step is saved as it is taken, in the workbench's file, never the plugin's.
if [ ${#emulator[@]} -eq 0 ]; then
    preferences="$HOME/.config/quillmere-host/window.cfg"
else
    preferences=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)/quillmere-host/window.cfg
fi
open_window --config "$work/config.cfg"
xdotool key --window "$window" ctrl+equal
await grep -qs 'zoom "110"' "$preferences" || { echo "Ctrl+= did not zoom in"; exit 1; }
xdotool mousemove --window "$window" 400 300 keydown ctrl click 4 keyup ctrl
await grep -qs 'zoom "125"' "$preferences" || { echo "Ctrl+wheel did not zoom in"; exit 1; }
xdotool key --window "$window" ctrl+0
await grep -qs 'zoom "100"' "$preferences" || { echo "Ctrl+0 did not zoom back"; exit 1; }
close_window
! grep -qs zoom "$work/config.cfg" || { echo "the zoom went into the plugin's settings"; exit 1; }
echo "the zoom steps were kept in window.cfg"
