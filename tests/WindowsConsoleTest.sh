#!/usr/bin/env bash
# The Windows workbench's shell at a console (Wine's, in a terminal that tmux drives): a line
# typed in Greek and Japanese arrives whole, is played and saved, shows as typed; Tab completes
# as on Linux, a word as far as it goes and the choices listed where it goes no further; help
# wraps to the console; and quit ends the shell.
# Usage: WindowsConsoleTest.sh WINE QUILLMERE_HOST_EXE
set -uo pipefail
wine=$1
host=$2
export LC_ALL=C.UTF-8
work=$(mktemp -d)
socket="quillmere-console-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    echo "the console shows:"
    tmux -L "$socket" capture-pane -p -t shell
    exit 1
}
# shellcheck source=support/await.sh
source "$(dirname "$0")/support/await.sh"
shows() {
    tmux -L "$socket" capture-pane -p -t shell | grep -qF -- "$1"
}

map="日本の道_Ωμέγα_P"
tmux -u -L "$socket" new-session -d -s shell -x 100 -y 30 \
    "cd '$work' && '$wine' '$host' shell --config settings.cfg; echo \"ended \$?\" >status; sleep 600"
await shows "quillmere>" || fail "no prompt"
# Keys typed before Wine's console has taken the terminal over (out of line mode) would be
# read by the terminal's own line editing instead: wait for the console, as a person would.
tty=$(tmux -L "$socket" display -p -t shell '#{pane_tty}')
console_reads() { stty -F "$tty" -a 2>/dev/null | grep -q -- '-icanon'; }
await console_reads || fail "the console never took the terminal"
tmux -L "$socket" send-keys -t shell "console trainingMap $map" Enter
await shows "cvar trainingMap $map" || fail "the line typed did not arrive whole"
# "console queueE" completes to the variable queueEnabled, and plays as completed then.
tmux -L "$socket" send-keys -t shell "console queueE" Tab
await shows "quillmere> console queueEnabled" || fail "Tab did not complete the word"
tmux -L "$socket" send-keys -t shell "0" Enter
await shows "cvar queueEnabled 0" || fail "the completed line did not play"
# "p" begins two words: Tab lists them and leaves the line as typed.
tmux -L "$socket" send-keys -t shell "p" Tab
await shows "party  player" || fail "Tab did not list the choices"
tmux -L "$socket" send-keys -t shell BSpace
# Help wraps to the console's width, a line as wide as the console leaving no empty row after it.
tmux -L "$socket" send-keys -t shell "help" Enter
await shows "Ctrl-Z then Enter" || fail "no help"
help=$(tmux -L "$socket" capture-pane -p -t shell | sed -n '/^Lines understood/,/Ctrl-Z then Enter/p')
! grep -qx "" <<<"$help" || fail "help leaves empty rows"
[ "$(awk '{ print length }' <<<"$help" | sort -n | tail -n 1)" -lt 100 ] || fail "help runs past the console"
tmux -L "$socket" send-keys -t shell "quit" Enter
await test -s "$work/status" || fail "quit did not end the shell"
grep -qx "ended 0" "$work/status" || fail "the shell ended with $(cat "$work/status")"
grep -qF "trainingMap \"$map\"" "$work/settings.cfg" ||
    fail "the settings file holds: $(cat "$work/settings.cfg")"
echo "the console shell took, played, showed and saved $map, and completed with Tab"
