#!/usr/bin/env bash
# The Windows workbench's shell at a console (Wine's, in a terminal that tmux drives): a line
# typed in Greek and Japanese arrives whole, is played and saved, shows as typed; Tab completes
# as on Linux, a word as far as it goes and the choices listed where it goes no further; Up
# recalls the lines of an earlier run from the history file; Ctrl-C drops the line; help wraps
# to the console; and quit ends the shell.
# Usage: WindowsConsoleTest.sh WINE QUILLMERE_HOST_EXE
set -uo pipefail
wine=$1
host=$2
export LC_ALL=C.UTF-8
work=$(mktemp -d)
socket="quillmere-console-$$"
# The history of an earlier run, in the user's folder of the suite's throw-away prefix (made
# anew for this test, and removed after it).
roaming=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
[ -d "$roaming" ] || { echo "no user folder in the Wine prefix: $roaming"; exit 1; }
rm -rf "$roaming/quillmere-host"
mkdir "$roaming/quillmere-host"
printf 'map earlier_P\n' >"$roaming/quillmere-host/history"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$work" "$roaming/quillmere-host"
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
tmux -u -L "$socket" new-session -d -s shell -x 100 -y 60 \
    "cd '$work' && '$wine' '$host' shell --config settings.cfg; echo \"ended \$?\" >status; sleep 600"
await shows "quillmere>" || fail "no prompt"
# Keys typed before Wine's console has taken the terminal over (out of line mode) would be
# read by the terminal's own line editing instead: wait for the console, as a person would.
tty=$(tmux -L "$socket" display -p -t shell '#{pane_tty}')
console_reads() { stty -F "$tty" -a 2>/dev/null | grep -q -- '-icanon'; }
await console_reads || fail "the console never took the terminal"
# Up recalls a line of the earlier run; Ctrl-C drops a line. (First: Wine's console draws a row
# that held wide letters at other columns than the terminal does, which a line drawn again in
# that row shows.)
tmux -L "$socket" send-keys -t shell Up
await shows "quillmere> map earlier_P" || fail "Up did not recall the earlier run's line"
tmux -L "$socket" send-keys -t shell Enter
await shows "> map earlier_P" || fail "the line recalled did not play"
tmux -L "$socket" send-keys -t shell "map dropped"
await shows "quillmere> map dropped" || fail "the line typed is not shown"
tmux -L "$socket" send-keys -t shell C-c
await shows "map dropped^C" || fail "Ctrl-C did not drop the line"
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
# What another program saves while the shell waits at its prompt shows above the line being
# typed, which is drawn again below it and goes on.
tmux -L "$socket" send-keys -t shell "map half"
await shows "quillmere> map half" || fail "the line typed is not shown"
{ cat "$work/settings.cfg"; printf 'casualEnabled "0"\r\n'; } >"$work/settings.cfg.new"
mv "$work/settings.cfg.new" "$work/settings.cfg"
await shows "casualEnabled changed in settings.cfg by another program" ||
    fail "the shell did not follow another program's change while waiting"
tmux -L "$socket" send-keys -t shell "_P" Enter
await shows "> map half_P" || fail "the line typed before the change did not go on whole"
tmux -L "$socket" capture-pane -p -t shell | grep -qx "0.000 cvar casualEnabled 0" ||
    fail "what another program saved is not on rows of its own above the prompt"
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
shows "0.000 > map dropped" && fail "the line dropped was played"
[ "$(sed -n 2,3p "$roaming/quillmere-host/history")" = "map earlier_P
console trainingMap $map" ] || fail "the history holds: $(cat "$roaming/quillmere-host/history")"

# At a Command Prompt, what the program says on standard error shows there, whole and in order
# with standard output, before the prompt comes back: a usage error, a file that is not there
# (also with standard error sent to nul: nothing waits), --version, and a file whose expectation
# fails, its last timeline line and the failure after it.
printf 'game online playlist=11 ranked=0\nevent match-ended\nexpect host freeplay on Nowhere_P\n' >"$work/fails.scenario"
tmux -u -L "$socket" new-session -d -s cmd -x 150 -y 60 "cd '$work' && '$wine' cmd"
prompt_shows() { tmux -L "$socket" capture-pane -p -t cmd | grep -q '^Z:.*>$'; }
await prompt_shows || { tmux -L "$socket" capture-pane -p -t cmd; fail "no Command Prompt"; }
host_dos=$("$wine" winepath -w "$host" 2>/dev/null)
# at_cmd ARGUMENTS: the program run at the prompt, typed as a person types it, until the prompt
# is back (the last row holds it alone again, after the row the line was typed on).
at_cmd() {
    tmux -L "$socket" send-keys -t cmd "\"$host_dos\" $1" Enter
    await typed_row_shows "$1" || { screen; fail "the Command Prompt did not take $1"; }
    await prompt_is_last || { screen; fail "the prompt did not come back after $1"; }
}
typed_row_shows() { screen | grep -qF -- "quillmere-host.exe\" $1"; }
prompt_is_last() { screen | grep -v '^$' | tail -n 1 | grep -q '^Z:.*>$'; }
screen_has() { screen | grep -qx "$1"; }
screen() { tmux -L "$socket" capture-pane -p -t cmd -S -200; }
at_cmd frob
screen | grep -qx 'quillmere-host: unknown command "frob" (see quillmere-host --help)' ||
    { screen; fail "a usage error did not show at the Command Prompt"; }
at_cmd "run nosuch.scenario"
screen | grep -qx 'quillmere-host: cannot read nosuch.scenario: No such file or directory' ||
    { screen; fail "a file that is not there was not said at the Command Prompt"; }
at_cmd "run nosuch.scenario 2> nul"
at_cmd --version
screen | grep -qx 'quillmere-host [0-9.]*' || { screen; fail "--version did not show at the Command Prompt"; }
at_cmd "run fails.scenario"
screen | grep -A1 -x '0.000 > expect host freeplay on Nowhere_P' |
    grep -q '^fails.scenario:3: expected "host freeplay on Nowhere_P"' ||
    { screen; fail "a failing file's last line and its failure did not show in order"; }
echo "the console shell took, played, showed and saved $map, completed with Tab, recalled an earlier run's line, dropped one at Ctrl-C and showed another program's change while waiting; at a Command Prompt every error showed, in order"
