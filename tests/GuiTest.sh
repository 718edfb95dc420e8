#!/usr/bin/env bash
# The graphical workbench under a virtual X server: a real pointer click on "Enable plugin"
# shows up in the timeline and is recorded as a click line; the recorded session played again by
# `run` gives the very timeline the window showed; a screenshot is a picture, not a blank, and
# shows a toast the way the game draws it; an OpenGL older than 3.0 is said, never drawn with.
# Usage: GuiTest.sh [--emulator WINE] QUILLMERE_HOST PNG_COLORS
# With --emulator, both programs are Windows programs run under Wine, and the window is closed
# as Windows closes a program's windows (taskkill, the close message) rather than by a signal.
set -euo pipefail
# shellcheck source=support/window_test.sh
source "$(dirname "$0")/support/window_test.sh"
start_display 1280x800
if [ ${#emulator[@]} -gt 0 ]; then
    start_wine_prefix "${emulator[0]}"
fi

# The window says where its controls are (gui --controls): the test clicks them by their labels,
# once the window has drawn itself, and waits for the effect of its own click. The window is
# found by its process, its name and its being shown, never one that an earlier process left
# or one that the system made on the way (Wine makes the window again for its OpenGL format).
# open_window NAME ARGUMENTS...: starts `gui ARGUMENTS` with its timeline in $work/NAME and its
# control map in $work/NAME.controls, and waits until the window has drawn itself.
open_window() {
    local name=$1
    shift
    controls="$work/$name.controls"
    "${host[@]}" gui --controls "$controls" "$@" >"$work/$name" 2>"$work/$name.errors" &
    gui_pid=$!
    await test -s "$controls" || { echo "the window wrote no control map"; exit 1; }
    window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "Quillmere workbench" | head -n 1)
    client=$(client_of "$window")
}
# click LABEL: a real pointer click on the control labelled LABEL.
click() {
    local at
    at=$(awk -v label="$1" '{ x = $1; y = $2; sub(/^[^ ]+ [^ ]+ /, "") }
                            $0 == label { print x, y; exit }' "$controls")
    [ -n "$at" ] || { echo "the window shows no control \"$1\":"; cat "$controls"; exit 1; }
    # shellcheck disable=SC2086 # X and Y are two words
    xdotool mousemove --window "$client" $at click 1
}
# lines_more_than N PATTERN FILE: whether FILE has more than N lines matching PATTERN.
lines_more_than() {
    [ "$(grep -c -- "$2" "$3")" -gt "$1" ]
}
# click_and_await LABEL LINE TIMELINE: clicks LABEL and waits until one more LINE is in TIMELINE.
click_and_await() {
    local before
    before=$(grep -c -- "$2" "$3" || true)
    click "$1"
    await lines_more_than "$before" "$2" "$3" ||
        { echo "a click on $1 did not give \"$2\"; the timeline says:"; cat "$3"; exit 1; }
}
# running PID: whether the process PID has not ended yet.
running() {
    local state
    state=$(ps -o stat= -p "$1") && [[ "$state" != Z* ]]
}
# close_window: closes the window politely; it must end cleanly, and soon.
close_window() {
    if [ ${#emulator[@]} -eq 0 ]; then
        kill -TERM "$gui_pid"
    else
        "${emulator[@]}" taskkill /im "$(basename "$host_program")" >/dev/null
    fi
    await eval '! running "$gui_pid"' || { echo "the window $window did not close"; exit 1; }
    wait "$gui_pid" || { echo "the window did not close cleanly"; exit 1; }
    gui_pid=""
}

open_window timeline --config "$work/config.cfg" --record "$work/session.scenario"
click_and_await "Enable plugin" "> click Enable plugin" "$work/timeline"
grep -q "cvar QuillmereEnabled 0" "$work/timeline" ||
    { echo "the click did not reach the plugin; the timeline says:"; cat "$work/timeline"; exit 1; }
# The host saves the value the variable holds last; the timeline tells of the change as it is
# made, so the save is waited for.
last=$(grep "cvar QuillmereEnabled" "$work/timeline" | tail -n 1 | awk '{ print $4 }' | tr -d '\r')
await grep -q "QuillmereEnabled \"$last\"" "$work/config.cfg" 2>/dev/null ||
    { echo "the settings file does not hold QuillmereEnabled \"$last\":"; cat "$work/config.cfg"; exit 1; }
# Closed politely, the window completes its recording; played again, it gives the same timeline.
close_window
grep -q "^click Enable plugin$" "$work/session.scenario" ||
    { echo "the recording holds no click line:"; cat "$work/session.scenario"; exit 1; }
"${host[@]}" run "$work/session.scenario" >"$work/replayed"
if ! diff "$work/timeline" "$work/replayed"; then
    echo "the recorded session does not replay to the window's timeline"
    exit 1
fi

# A window killed outright keeps its recording: each line reaches the file as it is played.
# Save timeline writes a new file, and asks before it replaces one.
cd "$work"
open_window timeline2 --config "$work/config.cfg" --record "$work/killed.scenario"
click_and_await "Enable plugin" "> click Enable plugin" "$work/timeline2"
# Windows follow each other: what another program saves in the settings file shows in the open
# window within a second, said once, and is not saved back.
printf 'console casualEnabled 0\n' >"$work/other.scenario"
"${host[@]}" run --config "$work/config.cfg" "$work/other.scenario" >/dev/null
await grep -q "host casualEnabled changed in config.cfg by another program" "$work/timeline2" ||
    { echo "the window did not follow another program's change:"; cat "$work/timeline2"; exit 1; }
grep -q "cvar casualEnabled 0" "$work/timeline2" ||
    { echo "the window did not take in another program's value"; exit 1; }
# Said at the time the window's clock shows, which has run on since the click.
clicked_at=$(awk '/> click Enable plugin/ { print $1; exit }' "$work/timeline2")
changed_at=$(awk '/changed in config.cfg by another program/ { print $1; exit }' "$work/timeline2")
awk -v a="$clicked_at" -v b="$changed_at" 'BEGIN { exit !(b > a) }' ||
    { echo "another program's change was said at $changed_at, not after the click at $clicked_at"
      exit 1; }
stamp=$(stat -c '%i %Y %s' "$work/config.cfg")
sleep 1.5
[ "$(stat -c '%i %Y %s' "$work/config.cfg")" = "$stamp" ] ||
    { echo "the window saved back what another program saved"; exit 1; }
[ "$(grep -c "casualEnabled changed in" "$work/timeline2")" = 1 ] ||
    { echo "another program's change was said more than once"; exit 1; }
click "Save timeline"
await test -s "$work/quillmere-timeline.txt" || { echo "Save timeline wrote nothing"; exit 1; }
grep -q "> click Enable plugin" "$work/quillmere-timeline.txt" ||
    { echo "Save timeline did not write the timeline"; exit 1; }
printf 'precious\n' >"$work/quillmere-timeline.txt"
click "Save timeline"
await grep -q " Cancel$" "$controls" || { echo "Save timeline did not ask before replacing"; exit 1; }
click "Cancel"
await grep -qx precious "$work/quillmere-timeline.txt" ||
    { echo "Save timeline replaced a file without asking"; exit 1; }
kill -KILL "$gui_pid"
wait "$gui_pid" || true
gui_pid=""
cd - >/dev/null
grep -qx precious "$work/quillmere-timeline.txt" ||
    { echo "Save timeline replaced a file it was told to keep"; exit 1; }
grep -q "^click Enable plugin$" "$work/killed.scenario" ||
    { echo "the killed window's recording was lost:"; cat "$work/killed.scenario"; exit 1; }

printf 'console toggleQuillmere\n' >"$work/toast.scenario"
# Idle, the window draws only what changes: the running clock's display, four times a second
# (a window drawing without end would draw some sixty).
open_window idle --count-frames "$work/toast.scenario"
# The title names the file shown.
[ "$(xdotool getwindowname "$window")" = "toast.scenario - Quillmere workbench" ] ||
    { echo "the window on toast.scenario is titled $(xdotool getwindowname "$window")"; exit 1; }
sleep 3
close_window
frames=$(tr -d '\r' <"$work/idle.errors" | sed -n 's/^quillmere-host: the window drew \([0-9]*\) frames$/\1/p')
echo "idle for 3 s, the window drew $frames frames"
[ -n "$frames" ] && [ "$frames" -le 30 ] || { echo "the window draws while nothing happens"; exit 1; }

# Controls keep their place: "Match ended" is where it was before the match started, and keys
# sent together (as xdotool sends them) all reach the input line, in order.
cd "$work" # where Save timeline writes
open_window timeline3
# The keyboard starts in the input line: a line typed as the window opens is played.
xdotool type --window "$window" --delay 0 "map typed_first"
xdotool key --window "$window" --delay 0 Return
await grep -q "> map typed_first" "$work/timeline3" ||
    { echo "keys typed as the window opened did not reach the input line"; exit 1; }
# The keyboard alone reaches every control: Tab from the empty input line goes round to the
# page's first check box and Space presses it, twice; Shift+Tab goes back to the input line, and
# two more reach Save session, which Enter presses.
xdotool key --window "$window" --delay 50 Tab space
await grep -q "> click Enable plugin" "$work/timeline3" ||
    { echo "Tab and Space did not press the page's first check box:"; cat "$work/timeline3"; exit 1; }
xdotool key --window "$window" --delay 50 space
await lines_more_than 1 "> click Enable plugin" "$work/timeline3" ||
    { echo "a second Space did not press the check box again"; exit 1; }
xdotool key --window "$window" --delay 0 shift+Tab
xdotool type --window "$window" --delay 0 "map keyboard_only"
xdotool key --window "$window" --delay 0 Return
await grep -q "> map keyboard_only" "$work/timeline3" ||
    { echo "Shift+Tab did not bring the keyboard back to the input line"; exit 1; }
# (A key let go and pressed again within the same millisecond is taken on X for the key held
# down: the two Tabs come apart in time.)
xdotool key --window "$window" --delay 50 shift+Tab shift+Tab Return
await grep -qs "^map keyboard_only" "$work/quillmere-session.scenario" ||
    { echo "Shift+Tab and Enter did not press Save session"; exit 1; }
grep -q "^click Enable plugin" "$work/quillmere-session.scenario" ||
    { echo "a check box pressed with Space is not kept as its click line"; exit 1; }
click_and_await "Online match" "> game online" "$work/timeline3"
click_and_await "Match ended" "> event match-ended" "$work/timeline3"
[ "$(grep -c "> game online" "$work/timeline3")" -eq 1 ] ||
    { echo "a click for Match ended started another match"; exit 1; }
# The keys come after the click that gives the line the keyboard, and in their order.
click "line"
xdotool type --window "$window" --delay 0 "map alpha"
xdotool key --window "$window" --delay 0 Return
xdotool type --window "$window" --delay 0 "map beta"
xdotool key --window "$window" --delay 0 Return
await grep -q "> map beta" "$work/timeline3"
# (A Windows program's output ends its lines with CR LF.)
grep -Eq $'> map alpha\r?$' "$work/timeline3" && grep -Eq $'> map beta\r?$' "$work/timeline3" ||
    { echo "keys sent together were lost:"; grep "> map" "$work/timeline3"; exit 1; }
# Copy and Ctrl+V go through the system's clipboard: what Copy puts there another program reads,
# and what another program put there Ctrl+V types into the input line (UTF-16 on Windows).
click "Copy"
await eval 'xclip -o -selection clipboard 2>/dev/null | grep -q "> map beta"' ||
    { echo "Copy put nothing on the system's clipboard"; exit 1; }
printf 'map from_another_program_\xce\xa9' | xclip -i -quiet -selection clipboard &
clipboard_owner=$!
await eval 'xclip -o -selection clipboard 2>/dev/null | grep -q from_another_program'
click "line"
# Sent at once, as a fast hand does: Ctrl counts as held with the V, though it is let go before
# the V's frame comes.
xdotool key --window "$window" --delay 0 ctrl+v Return
await grep -q $'> map from_another_program_\xce\xa9' "$work/timeline3" ||
    { echo "Ctrl+V did not paste what another program copied:"; grep "> map" "$work/timeline3"; exit 1; }
kill "$clipboard_owner" 2>/dev/null
# Lines typed in the window join the history the shells share.
if [ ${#emulator[@]} -eq 0 ]; then
    await grep -qx "map beta" "$HOME/.config/quillmere-host/history" ||
        { echo "a line typed in the window is not in the shells' history"; exit 1; }
fi
# A click lands where it was made, also when keys typed before it still wait their frames and
# the pointer has moved on since: a click on "Enable for casual", the pointer then over
# "Enable for tournaments", clicks casual.
xdotool type --window "$window" --delay 0 "map a_line_typed_ahead_of_the_click_that_follows_it"
xdotool key --window "$window" --delay 0 Return
at() {
    awk -v label="$1" '{ x = $1; y = $2; sub(/^[^ ]+ [^ ]+ /, "") }
                       $0 == label { print x, y; exit }' "$controls"
}
# shellcheck disable=SC2046 # X and Y are two words each
xdotool mousemove --window "$client" $(at "Enable for casual") click 1 \
    mousemove --window "$client" $(at "Enable for tournaments")
await grep -q "> click Enable for casual" "$work/timeline3" || {
    echo "a click on Enable for casual made while keys waited did not land there:"
    grep "click" "$work/timeline3"
    exit 1
}
! grep -q "> click Enable for tournaments" "$work/timeline3" ||
    { echo "a click landed where the pointer went after it"; exit 1; }
click "line" # the keyboard back to the input line
# Time never runs backwards in the window: after a wait typed while the clock runs, a mistyped
# line's error carries the host's time, as the lines around it do.
xdotool type --window "$window" --delay 0 "wait 40"
xdotool key --window "$window" --delay 0 Return
# The click that saves comes right after the keys, while they still wait their frames: it must
# not overtake them (the pointer's buttons, read live, once saved the timeline without the line).
xdotool type --window "$window" --delay 0 "bogus line typed at once, and clicked past"
xdotool key --window "$window" --delay 0 Return
rm -f "$work/quillmere-timeline.txt"
click "Save timeline"
await grep -qs "error unknown instruction" "$work/quillmere-timeline.txt" ||
    { echo "the window shows no error for a mistyped line"; exit 1; }
tr -d '\r' <"$work/quillmere-timeline.txt" | awk '$1 + 0 < last { bad = 1; print "backwards: " $0 }
                                                 { last = $1 + 0 } END { exit bad }' ||
    { echo "times run backwards in the window's timeline:"; cat "$work/quillmere-timeline.txt"; exit 1; }
# Save session writes to the file named beside it, so that a name that cannot be written is
# mended there.
click "session file"
# The name is selected whole with Ctrl+A, sent at once, and typed over.
xdotool key --window "$window" --delay 0 ctrl+a
xdotool type --window "$window" --delay 0 "mine.scenario"
click "Save session"
await grep -qs "^map beta" "$work/mine.scenario" ||
    { echo "Save session did not write the file named beside it"; exit 1; }
close_window
cd - >/dev/null

# A click while another program holds the settings' lock: the window goes on drawing and takes
# a line typed meanwhile at once, says what waits, and saves the change once the lock is free.
# (The lock is held here with flock, which Wine's programs do not share: Linux only.)
if [ ${#emulator[@]} -eq 0 ]; then
    printf 'queueEnabled "0"\ncasualEnabled "1"\n' >"$work/held.cfg"
    exec 7<>"$work/held.cfg.lock"
    flock 7
    open_window held --config "$work/held.cfg" 7>&- # the lock stays the test's alone
    click_and_await "Enable for casual" "cvar casualEnabled 0" "$work/held"
    await grep -q "host casualEnabled waits to be saved: another program holds" "$work/held" ||
        { echo "a save that waits for the lock is not said:"; cat "$work/held"; exit 1; }
    click "line"
    xdotool type --window "$window" --delay 0 "map typed_meanwhile"
    xdotool key --window "$window" --delay 0 Return
    await grep -q "> map typed_meanwhile" "$work/held" ||
        { echo "a line typed while a save waits was not played:"; cat "$work/held"; exit 1; }
    grep -qx 'casualEnabled "1"' "$work/held.cfg" || { echo "saved through a held lock"; exit 1; }
    # The saved value the window started from is the plugin's without a save of its own.
    ! grep -q "queueEnabled" "$work/held" || { echo "a start wrote a saved value:"; cat "$work/held"; exit 1; }
    # Closing while the change waits keeps the window open once, with what closing would lose.
    xdotool type --window "$window" --delay 0 "quit"
    xdotool key --window "$window" --delay 0 Return
    sleep 1
    running "$gui_pid" || { echo "the window closed at once on a change not saved"; exit 1; }
    exec 7>&-
    await grep -q "host saved casualEnabled in" "$work/held" ||
        { echo "the change was not saved once the lock was free:"; cat "$work/held"; exit 1; }
    grep -qx 'casualEnabled "0"' "$work/held.cfg" || { echo "not saved:"; cat "$work/held.cfg"; exit 1; }
    close_window

    # Zooming while another program holds the lock of the window's own preferences: the window
    # goes on drawing and taking lines, and remembers the zoom once the lock is free.
    prefs="$HOME/.config/quillmere-host/window.cfg"
    mkdir -p "$(dirname "$prefs")"
    exec 8<>"$prefs.lock"
    flock 8
    open_window zoom 8>&-
    xdotool key --window "$window" --delay 0 ctrl+equal
    click "line"
    xdotool type --window "$window" --delay 0 "map zoomed_meanwhile"
    xdotool key --window "$window" --delay 0 Return
    # (Within 3 s: a wait for the lock would take the whole 10 s the lock is waited for.)
    for _ in $(seq 30); do grep -q "> map zoomed_meanwhile" "$work/zoom" && break; sleep 0.1; done
    grep -q "> map zoomed_meanwhile" "$work/zoom" ||
        { echo "the window stopped for a held lock as it zoomed:"; cat "$work/zoom"; exit 1; }
    ! grep -qs zoom "$prefs" || { echo "the zoom was saved through a held lock"; exit 1; }
    exec 8>&-
    # shellcheck disable=SC2016 # expanded by await's eval
    await eval 'xdotool mousemove --window "$window" 20 20 mousemove --window "$window" 30 30; grep -qx "zoom \"110\"" "$prefs"' ||
        { echo "the zoom was not remembered once the lock was free:"; cat "$prefs"; exit 1; }
    close_window
fi

# A session that starts from saved settings other than the defaults begins its recording with
# the lines that set them, kept but not played (the window applied them as the plugin registered
# its variables, so its timeline starts without them); replayed from the defaults, those lines
# come first, and then the very timeline the window showed.
printf 'delayLeaveEnabled "1"\n' >"$work/ranked.cfg"
printf 'game online playlist=13 ranked=1\nevent match-ended\n' >"$work/ranked.scenario"
"${host[@]}" gui --config "$work/ranked.cfg" --record "$work/ranked.recording" "$work/ranked.scenario" \
    >"$work/timeline4" 2>/dev/null &
gui_pid=$!
window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "Quillmere workbench" | head -n 1)
# The ranked delay's timer runs on the window's clock; leaving into freeplay is the last line.
await grep -q "host freeplay on" "$work/timeline4" ||
    { echo "the ranked match was not left:"; cat "$work/timeline4"; exit 1; }
close_window
"${host[@]}" run "$work/ranked.recording" >"$work/replayed4"
head -n 2 "$work/replayed4" | tr -d '\r' | diff - <(printf '0.000 > console delayLeaveEnabled "1"\n0.000 cvar delayLeaveEnabled 1\n') ||
    { echo "the recording does not start with the saved setting"; exit 1; }
if ! tail -n +3 "$work/replayed4" | diff "$work/timeline4" -; then
    echo "a session from saved settings does not replay to the window's timeline"
    exit 1
fi

# A picture starts from the defaults and leaves the user's settings alone.
XDG_CONFIG_HOME="$work" "${host[@]}" gui --screenshot "$work/shot.png" "$work/toast.scenario" >/dev/null ||
    { echo "gui --screenshot failed"; exit 1; }
[ ! -e "$work/quillmere-host" ] || { echo "the screenshot touched the user's settings"; exit 1; }
# The toast's border is drawn in its accent colour, ffcc5a, and nothing else is.
read -r size colours accent < <("${png_colors[@]}" "$work/shot.png" ffcc5a | tr -d '\r')
echo "screenshot $size with $colours colours, $accent pixels of a toast's border"
[ "$colours" -gt 20 ] || { echo "the screenshot is nearly blank"; exit 1; }
[ "$accent" -gt 300 ] || { echo "the screenshot shows no toast"; exit 1; }

# Letters beyond Latin-1 are drawn as themselves, or, where no font on the machine has them (as
# in Wine, which has no fonts folder), as a visible mark: never as question marks.
printf 'map Ωmega_日本の道_P\n' >"$work/letters.scenario"
printf 'map ?mega_????_P\n' >"$work/marks.scenario"
"${host[@]}" gui --screenshot "$work/letters.png" "$work/letters.scenario" >/dev/null &&
    "${host[@]}" gui --screenshot "$work/marks.png" "$work/marks.scenario" >/dev/null ||
    { echo "gui --screenshot failed"; exit 1; }
! cmp -s "$work/letters.png" "$work/marks.png" ||
    { echo "Greek and Japanese letters are drawn as question marks"; exit 1; }

# An OpenGL older than 3.0 (a basic display driver, a virtual machine) is said, with the version
# found, and ends with status 1: never a crash, never a window drawn with it.
status=0
MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLSL_VERSION_OVERRIDE=120 \
    "${host[@]}" gui --screenshot "$work/old.png" >/dev/null 2>"$work/old.errors" || status=$?
[ "$status" -eq 1 ] && grep -Eq 'OpenGL 3' "$work/old.errors" && [ ! -e "$work/old.png" ] ||
    { echo "OpenGL 2.1: status $status,"; cat "$work/old.errors"; exit 1; }
