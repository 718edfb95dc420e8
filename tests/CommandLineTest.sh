#!/usr/bin/env bash
# The workbench's command line as people meet it: each row runs quillmere-host in a folder of
# its own and checks the exit status, one line of standard error or output, and that a file it
# was given is left as it was.
# Usage: CommandLineTest.sh QUILLMERE_HOST
set -uo pipefail
host=$1
# shellcheck source=support/await.sh
source "$(dirname "$0")/support/await.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work/home" XDG_CONFIG_HOME=""
mkdir -p "$HOME" folder
printf 'console queueEnabled 0\n' >set.scn
printf 'game online playlist=11 ranked=1\n\x1b[31mred\x07 \xff\n' >junk.scn
printf 'casualEnabled "0"\n' >real.cfg
ln -s real.cfg link.cfg
cp "$(dirname "$host")/Quillmere.so" library.so
head -c 4096 library.so >binary.cfg
head -c 2000000 /dev/zero | tr '\0' '#' >huge.cfg
failures=0

# check STATUS STREAM PATTERN -- ARGUMENT...: the status, and a line of STREAM (out or err)
# matching the extended regular expression PATTERN ("" for an empty stream).
check() {
    local status=$1 stream=$2 pattern=$3
    shift 4
    "$host" "$@" </dev/null >out 2>err
    local actual=$?
    local text
    text=$(cat "$stream")
    if [ "$actual" -ne "$status" ] ||
        { [ -z "$pattern" ] && [ -n "$text" ]; } ||
        { [ -n "$pattern" ] && ! grep -Eq -- "$pattern" "$stream"; }; then
        echo "FAILED: quillmere-host $*: status $actual (expected $status)"
        [ -z "$pattern" ] || echo "  expected a line of $stream matching: $pattern"
        echo "  $stream was:"
        sed 's/^/    /' "$stream"
        [ "$stream" = err ] || { echo "  err was:"; sed 's/^/    /' err; }
        failures=$((failures + 1))
    fi
}

# Settings files: only a regular file, or none yet in a folder that exists.
check 2 err '^quillmere-host: /dev/null: is a device, not a settings file$' -- run --config /dev/null set.scn
check 2 err '^quillmere-host: folder: is a folder' -- run --config folder set.scn
check 2 err 'its folder /missing/dir does not exist' -- run --config /missing/dir/x.cfg set.scn
check 2 err 'set.scn is not a folder' -- run --config set.scn/x.cfg set.scn
check 2 err 'holds NUL bytes' -- run --config binary.cfg set.scn
check 2 err '^quillmere-host: huge.cfg: is 2000000 bytes, more than a settings file holds' -- run --config huge.cfg set.scn
check 2 err 'holds NUL bytes|more than a settings file holds' -- run --config library.so set.scn
check 0 out 'cvar queueEnabled 0' -- run --config link.cfg set.scn
check 0 out 'cvar queueEnabled 0' -- run --config=new.cfg set.scn
# The settings file is never a file given to play or to record into.
check 2 err '^quillmere-host: --config: the file name is empty \(see quillmere-host run --help\)$' -- run --config= set.scn
check 2 err 'set.scn is named as the settings file and as set.scn' -- run --config set.scn set.scn
check 2 err 'named as the settings file and as ./set.scn' -- run --config ../$(basename "$work")/set.scn ./set.scn
[ -c /dev/null ] || { echo "FAILED: /dev/null was replaced"; failures=$((failures + 1)); }
cmp -s library.so "$(dirname "$host")/Quillmere.so" || { echo "FAILED: library.so changed"; failures=$((failures + 1)); }
[ "$(wc -c <huge.cfg)" -eq 2000000 ] && [ ! -e huge.cfg.damaged ] || { echo "FAILED: huge.cfg changed"; failures=$((failures + 1)); }
[ -L link.cfg ] && grep -q 'queueEnabled "0"' real.cfg || { echo "FAILED: the link's target was not updated"; failures=$((failures + 1)); }
ls folder.new 2>/dev/null && { echo "FAILED: folder.new left behind"; failures=$((failures + 1)); }
grep -q 'queueEnabled "0"' new.cfg || { echo "FAILED: --config=PATH did not save"; failures=$((failures + 1)); }

# A read-only settings file applies and is never written.
printf 'casualEnabled "0"\n' >readonly.cfg
chmod 444 readonly.cfg
check 0 out 'host warning: readonly.cfg is read-only: changes will not be saved' -- run --config readonly.cfg set.scn
grep -qx 'casualEnabled "0"' readonly.cfg || { echo "FAILED: readonly.cfg was written"; failures=$((failures + 1)); }

# Where the interactive commands keep their settings: only under a home that exists, and never
# in a relative XDG_CONFIG_HOME.
HOME=/nonexistent/x check 0 err 'the home folder /nonexistent/x does not exist: settings will not be saved' -- shell
[ -e /nonexistent ] && { echo "FAILED: /nonexistent was made"; failures=$((failures + 1)); }
# saves_in FILE: whether a line piped to the shell is saved in FILE (a piped shell greets no one,
# so the file says where it went).
saves_in() {
    printf 'console queueEnabled 0\n' | "$host" shell >/dev/null 2>&1 &&
        grep -qx 'queueEnabled "0"' "$1" ||
        { echo "FAILED: the shell did not save in $1"; failures=$((failures + 1)); }
}
XDG_CONFIG_HOME=rel saves_in "$HOME/.config/quillmere-host/config.cfg"
[ -e rel ] && { echo "FAILED: a relative XDG_CONFIG_HOME was used"; failures=$((failures + 1)); }
XDG_CONFIG_HOME="$work/xdg" saves_in "$work/xdg/quillmere-host/config.cfg"
# A piped shell's output is the timeline alone.
printf 'map x\n' | "$host" shell --config greet.cfg >out 2>&1
[ "$(cat out)" = "0.000 > map x" ] ||
    { echo "FAILED: a piped shell said more than the timeline:"; cat out; failures=$((failures + 1)); }

# The files the window will write are checked before it opens.
check 2 err '^quillmere-host: cannot write /missing/s.scenario: its folder /missing does not exist$' -- gui --record /missing/s.scenario
check 2 err 'rec.scn is named as the settings file and as rec.scn' -- gui --config rec.scn --record rec.scn
mkdir shot.png
check 2 err '^quillmere-host: cannot write shot.png: it is a folder$' -- gui --screenshot shot.png
check 2 err '^quillmere-host: cannot write set.scn/x.png: set.scn is not a folder$' -- gui --screenshot set.scn/x.png

# Input and output.
check 2 err '^quillmere-host: cannot read nothing.scn: No such file or directory$' -- run nothing.scn
check 2 err '^junk.scn:2: unknown instruction "\\x1b\[31mred\\x07"' -- run junk.scn
check 0 out 'cvar queueEnabled 0' -- run -- set.scn
check 1 err 'cannot open nothing.so: cannot open shared object file' -- run --module nothing.so
# The plugin missing beside the program: where it was looked for, and what to do.
mkdir alone
cp "$host" "$(dirname "$host")/libpluginsdk.so" alone/
host="$work/alone/$(basename "$host")" check 1 err "cannot open $work/alone/Quillmere.so: .*name a build with --module PATH" -- run
check 0 out '^typeName +Quillmere$' -- info --module library.so
check 1 err 'is not a Brenwicke plugin module: it exports no "exports"' -- info --module "$(dirname "$host")/libpluginsdk.so"
# A display named that no server answers on is said by its name; none named, as such.
DISPLAY=:7319 WAYLAND_DISPLAY="" check 1 err '^quillmere-host: no window system answers on the display DISPLAY=:7319 names \(is its server running\?\)$' -- gui --demo
DISPLAY="" WAYLAND_DISPLAY="" check 1 err '^quillmere-host: no window system to open a window on' -- gui --demo

# The command line.
check 0 out '^quillmere-host [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$' -- --version
check 0 out '^quillmere-host [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$' -- -V
check 0 out 'Usage: quillmere-host run' -- run --help
check 2 err '^quillmere-host: --config: 1 required PATH missing \(see quillmere-host run --help\)$' -- run --config
check 2 err '^quillmere-host: unknown command "bogus" \(see quillmere-host --help\)$' -- bogus
check 2 err '^quillmere-host: unknown option --bogus \(see quillmere-host run --help\)$' -- run --bogus
check 2 err '^quillmere-host: unknown option --bogus \(see quillmere-host --help\)$' -- --bogus
check 2 err '^quillmere-host: unknown option -v; did you mean -V\? \(see quillmere-host --help\)$' -- -v
check 2 err '^quillmere-host: --config given twice \(see quillmere-host run --help\)$' -- run --config a.cfg --config b.cfg set.scn
check 2 err '^quillmere-host: --module: the file name is empty \(see quillmere-host info --help\)$' -- info --module ''
check 2 err '^quillmere-host: a scenario file.s name is empty$' -- run ''
check 2 err '^quillmere-host: standard input \(-\) can be read only once$' -- run - -
check 2 err '^quillmere-host: a command is needed: run, test, shell, gui, info, check, help \(see quillmere-host --help\)$|^quillmere-host: a command is needed: run, test, shell, info, check, help ' --
check 2 err '^quillmere-host: unknown option -x \(see quillmere-host run --help\)$' -- run -x set.scn
check 2 err '^quillmere-host: unexpected argument extra \(see quillmere-host info --help\)$' -- info extra
# A word the program does not know is answered with the nearest it does.
check 2 err '^quillmere-host: unknown command "rn"; did you mean run\? \(see quillmere-host --help\)$' -- rn
check 2 err '^quillmere-host: unknown option --confg=a.cfg; did you mean --config\? \(see quillmere-host run --help\)$' -- run --confg=a.cfg
check 2 err '^quillmere-host: --keep-timers given 3 times \(see quillmere-host run --help\)$' -- run --keep-timers --keep-timers --keep-timers set.scn

# Mistakes in a scenario are errors wherever it is played, and messages keep every byte.
printf 'click Enable auto queue\nclick enable plugin\n' >typo.scn
check 2 err '^typo.scn:2: the settings page has no check box "enable plugin" \(its check boxes: Enable plugin, ' -- run typo.scn
printf 'bogus\nmap \xc3\xa9\nquit\n' >piped.scn
"$host" shell --config piped.cfg <piped.scn >out 2>err
status=$?
if [ "$status" -ne 2 ] || ! grep -q '^-:1: unknown instruction "bogus"' err || grep -q bogus out ||
    ! grep -q '> map é$' out; then
    echo "FAILED: a refused line in piped shell input: status $status"; cat out err
    failures=$((failures + 1))
fi
# A piped script that goes wrong names the saved settings it played from, where they are not the
# defaults.
printf 'queueEnabled "0"\n' >saved.cfg
printf 'expect host matchmaking\n' | "$host" shell --config saved.cfg >out 2>err
grep -qx 'quillmere-host: 1 line went wrong (played from the settings saved in saved.cfg, not the defaults: queueEnabled "0")' err ||
    { echo "FAILED: a failing piped script did not name the saved settings it played from:"; cat err
      failures=$((failures + 1)); }
# A line piped to the shell is kept only up to the longest a line may hold: a 300 MB line costs
# no more memory than a short one, here within a 256 MB limit on the program's address space
# (not under AddressSanitizer, which reserves far more than that up front).
if [ -z "${ASAN_OPTIONS:-}" ]; then
    { head -c $((300 << 20)) /dev/zero | tr '\0' a; echo; echo "map x"; } |
        (ulimit -v $((256 << 10)) && timeout 120 "$host" shell --config piped.cfg) >out 2>err
    status=$?
    if [ "$status" -ne 2 ] || ! grep -q '^-:1: the line is longer than 65536 bytes' err ||
        ! grep -q '> map x$' out; then
        echo "FAILED: a 300 MB piped line within 256 MB: status $status (expected 2), err:"
        head -c 2000 err
        failures=$((failures + 1))
    fi
fi
# Piped to the end of its input, the shell's output ends with its last line.
printf 'map alpha\n' | "$host" shell --config piped.cfg >out 2>err
[ "$(tail -c 1 out | od -An -c | tr -d ' ')" = '\n' ] && [ "$(tail -n 1 out)" = "0.000 > map alpha" ] || {
    echo "FAILED: a piped shell's output does not end with its last line:"; od -c out | tail -3
    failures=$((failures + 1))
}
# A scenario saved as UTF-16 with its mark plays as UTF-8 does; another encoding is named.
printf '\xff\xfem\0a\0p\0 \0x\0\r\0\n\0' >ps.scenario
check 0 out '^0\.000 > map x$' -- run ps.scenario
printf 'm\0a\0p\0 \0x\0\n\0' >unmarked.scenario
check 2 err '^quillmere-host: unmarked.scenario: is UTF-16 without its byte-order mark, not read here; save it again as UTF-8, or as UTF-16 with its byte-order mark$' -- run unmarked.scenario
printf 'ab\0cd "x"\n' >nul.scn
check 2 err '^quillmere-host: nul.scn: holds NUL bytes, not a scenario \(scenario files are text\)$' -- run nul.scn
check 2 err '^quillmere-host: library.so: holds NUL bytes, not a scenario' -- gui library.so
# A folder or a device given alone is called what it is, with what to give instead.
check 2 err '^quillmere-host: "folder" is a folder, not a command or a scenario file: give the scenario files in it, or play them all as tests with quillmere-host test FOLDER ' -- folder
check 2 err '^quillmere-host: "/dev/null" names a device, not a command ' -- /dev/null
check 2 err '^quillmere-host: cannot read folder: it is a folder \(name the scenario files in it, or test the folder to play them all\)$' -- run folder

# Scenario files as a test suite: each file on a fresh host from the defaults (a setting one
# file changes never reaches the next), every file run after a failure and after a file that
# cannot be played, a line each, the count last, and the status of the worst.
mkdir -p suite/sub
printf 'console launchFreeplayEnabled 0\nexpect cvar launchFreeplayEnabled 0\n' >suite/sub/a.scenario
printf 'game online playlist=11 ranked=0\nevent match-ended\nexpect host freeplay on EuroStadium_Night_P\n' >suite/sub/b.scenario
printf 'game online playlist=11 ranked=0\nevent match-ended\nexpect host freeplay on EuroStadium_Night\n' >suite/typo.scenario
printf 'bogus line\n' >suite/bad.scenario
printf 'not mine\n' >notes.xml
check 0 out '^2 passed, 0 failed$' -- test suite/sub
# A file named twice, as itself or within a folder also named, is played once.
check 0 out '^2 passed, 0 failed$' -- test suite/sub/a.scenario suite/sub ./suite/sub/a.scenario
check 1 out '^2 passed, 1 failed$' -- test suite/typo.scenario suite/sub
grep -q '^FAIL  suite/typo.scenario' out && grep -qx '      the line held nearest to it: host freeplay on EuroStadium_Night_P' out ||
    { echo "FAILED: a typo in an expect line is not shown its nearest line:"; cat out; failures=$((failures + 1)); }
check 2 out '^2 passed, 0 failed, 1 could not be played$' -- test suite/bad.scenario suite/sub
grep -q '^ERROR suite/bad.scenario' out && grep -q '^PASS  suite/sub/b.scenario' out ||
    { echo "FAILED: a file that cannot be played stopped the others:"; cat out; failures=$((failures + 1)); }
# A file that cannot be played outranks one that fails, in whichever order they come.
check 2 out '^0 passed, 1 failed, 1 could not be played$' -- test suite/typo.scenario suite/bad.scenario
check 2 out '^0 passed, 1 failed, 1 could not be played$' -- test suite/bad.scenario suite/typo.scenario
# A folder's files are played in the order of their names, whatever order the folder keeps.
mkdir -p ordered
for name in h c f a g b e d; do printf 'console queueEnabled\n' >"ordered/$name.scenario"; done
check 0 out '^8 passed, 0 failed$' -- test --allow-unchecked ordered
[ "$(sed -n 's|^PASS  ordered/\(.\)\.scenario.*|\1|p' out | tr -d '\n')" = abcdefgh ] ||
    { echo "FAILED: expected a folder's files in the order of their names:"; cat out; failures=$((failures + 1)); }
# A timeline kept beside a file, as run prints it (here with Windows line ends), holds it to
# every line.
mkdir -p kept
printf 'game online playlist=11 ranked=0\nevent match-ended\n' >kept/c.scenario
"$host" run kept/c.scenario | sed 's/$/\r/' >kept/c.timeline
check 0 out '^1 passed, 0 failed$' -- test kept
head -n 2 kept/c.timeline >kept/short && mv kept/short kept/c.timeline
check 1 out '^    kept/c.timeline:3: expected the timeline to end, but it played "0.000 console queue"$' -- test kept
grep -qx '    +0.000 console queue' out && grep -qx '     0.000 > event match-ended' out ||
    { echo "FAILED: the difference is not shown as a diff with context:"; cat out; failures=$((failures + 1)); }
# Accepting a timeline: --update plays every line, past an expectation not met, keeps what it
# played (escapes included, as run prints it), and says which files changed; then it passes.
mkdir -p accept
printf 'console trainingMap "Rev\xe2\x80\xaeersed_P"\ngame online playlist=11 ranked=0\nevent match-ended\n' >accept/rev.scenario
check 0 out '^    wrote accept/rev.timeline \(new\)$' -- test --update accept
grep -qF 'host freeplay on Rev\u{202e}ersed_P' accept/rev.timeline ||
    { echo "FAILED: the kept timeline is not escaped as run prints it:"; cat accept/rev.timeline; failures=$((failures + 1)); }
"$host" run accept/rev.scenario >run.timeline
cmp -s run.timeline accept/rev.timeline || { echo "FAILED: run and test --update wrote other timelines"; failures=$((failures + 1)); }
check 0 out '^1 passed, 0 failed$' -- test accept
printf 'expect host back to the menus\nwait 1\n' >>accept/rev.scenario
check 1 out '^    wrote accept/rev.timeline \(changed\)$' -- test --update accept
[ "$(tail -n 1 accept/rev.timeline)" = '0.000 > wait 1' ] ||
    { echo "FAILED: --update kept a timeline cut at an expectation not met:"; cat accept/rev.timeline; failures=$((failures + 1)); }
check 1 out '^0 passed, 1 failed$' -- test --update accept
grep -q 'wrote' out && { echo "FAILED: an unchanged timeline was said written:"; cat out; failures=$((failures + 1)); }
# Nothing passes for checking nothing, and nothing is skipped in silence.
mkdir -p unchecked
printf 'map x\n' >unchecked/u.scenario
check 2 out '^    unchecked/u.scenario: checks nothing: it has no expect line and no timeline beside it' -- test unchecked
check 0 out '^1 passed, 0 failed$' -- test --allow-unchecked unchecked
mkdir -p near
printf 'map x\nexpect > map x\n' >near/a.scenario
for name in b.Scenario c.senario d.scenario.txt a.scenario~ a.scenario.bak; do cp near/a.scenario "near/$name"; done
# (an editor's backups, a.scenario~ and a.scenario.bak, are the person's, and left alone)
check 0 out '^1 passed, 0 failed, 3 skipped$' -- test near
[ "$(grep -c '^SKIP  near/' out)" = 3 ] ||
    { echo "FAILED: expected the near misses named:"; cat out; failures=$((failures + 1)); }
mkdir -p suite/empty
check 2 err '^quillmere-host: suite/empty holds no .scenario file$' -- test suite/empty
check 2 err '^quillmere-host: notes.xml exists and is not a JUnit report; it is left as it is' -- test --junit notes.xml suite/sub
grep -qx 'not mine' notes.xml || { echo "FAILED: --junit replaced notes.xml"; failures=$((failures + 1)); }
check 1 out '^2 passed, 1 failed$' -- test --junit report.xml suite/typo.scenario suite/sub
[ "$(xmllint --xpath 'count(//testcase)' report.xml)" = 3 ] &&
    [ "$(xmllint --xpath 'count(//testcase/failure)' report.xml)" = 1 ] &&
    [ "$(xmllint --xpath 'string(/testsuite/@failures)' report.xml)" = 1 ] &&
    [ "$(xmllint --xpath 'string(//testcase[failure]/@file)' report.xml)" = suite/typo.scenario ] &&
    [ "$(xmllint --xpath 'string(//testcase[failure]/@line)' report.xml)" = 3 ] ||
    { echo "FAILED: the JUnit report does not read back:"; cat report.xml; failures=$((failures + 1)); }
xmllint --xpath 'string(//testcase/failure/@message)' report.xml | grep -q 'host freeplay on EuroStadium_Night' ||
    { echo "FAILED: expected the failure's message to say what was not met:"; cat report.xml; failures=$((failures + 1)); }
# Names and timelines of any bytes: the report stays XML, read back, and no line printed holds
# a control character or a byte that is not UTF-8.
mkdir -p odd
printf 'map x\n' >"odd/caf$(printf '\xe9').scenario"
printf 'map "\\x1b]0;t\\x07 \xff"\nexpect > map x\n' >"odd/<&'\"$(printf '\t\x01').scenario"
printf 'map x\n' >"odd/$(printf 'gone\x1b]0;pwned\x07').senario"
check 2 out '^0 passed, 1 failed, 2 could not be played, 1 skipped$' -- test --junit odd.xml odd "odd/missing$(printf '\x1b')"
xmllint --noout odd.xml && [ "$(xmllint --xpath 'count(//testcase)' odd.xml)" = 4 ] &&
    [ "$(xmllint --xpath 'string(//testcase[1]/@name)' odd.xml)" = "odd/<&'\"$(printf '\t')\\x01.scenario" ] &&
    [ "$(xmllint --xpath 'string(//testcase[2]/@name)' odd.xml)" = 'odd/caf\xe9.scenario' ] &&
    [ "$(xmllint --xpath 'string(//testcase[4]/skipped/@message)' odd.xml)" = 'odd/gone\x1b]0;pwned\x07.senario: not played: only files named *.scenario are (rename it to play it)' ] ||
    { echo "FAILED: a report of odd names does not read back:"; cat odd.xml; failures=$((failures + 1)); }
LC_ALL=C grep -qP '[\x00-\x08\x0a-\x1f\x7f-\xff]' out &&
    { echo "FAILED: test printed a raw control character or byte:"; cat -v out; failures=$((failures + 1)); }

# The demo plays from the default settings whatever is saved, and leaves the file as it was.
printf 'QuillmereEnabled "0"\n# mine\n' >mine.cfg
cp mine.cfg mine.before
check 0 out 'host freeplay on EuroStadium_Night_P' -- run --config mine.cfg
check 0 err '^quillmere-host: the demo plays from the default settings and saves nothing: saved settings stay as they were \(mine.cfg is not read\)$' -- run --config mine.cfg
cmp -s mine.cfg mine.before || { echo "FAILED: the demo changed mine.cfg"; failures=$((failures + 1)); }

# A recording replaces no file played, and nothing but a recording.
printf 'my notes\n' >notes.png
printf '# my own notes\nmap x\n' >notes.scn
cp notes.scn notes.before
check 2 err '^quillmere-host: notes.scn is named as the recording and as notes.scn, ' -- gui --record notes.scn notes.scn
check 2 err '^quillmere-host: notes.scn exists and is not a recording made by the workbench; it is left as it is' -- gui --record notes.scn set.scn
check 2 err 'shot.jpg is named as the recording and as shot.jpg' -- gui --record shot.jpg --screenshot shot.jpg
cmp -s notes.scn notes.before || { echo "FAILED: --record changed notes.scn"; failures=$((failures + 1)); }
# A screenshot and a control map replace only a picture or a control map.
check 2 err '^quillmere-host: notes.png exists and is not a PNG picture; it is left as it is \(name another file for the screenshot\)$' -- gui --screenshot notes.png
check 2 err '^quillmere-host: notes.scn exists and is not a control map written by the workbench; it is left as it is' -- gui --controls notes.scn
cmp -s notes.scn notes.before || { echo "FAILED: --controls changed notes.scn"; failures=$((failures + 1)); }
printf 'a note without a line end' >oneline.txt
check 2 err '^quillmere-host: oneline.txt exists and is not a control map written by the workbench' -- gui --controls oneline.txt
grep -qx 'a note without a line end' oneline.txt || { echo "FAILED: --controls replaced a text of one line"; failures=$((failures + 1)); }

# The lock takes over only the empty file a killed program leaves: anything else at its name is
# refused by name and kept, also by a run that only shows a value, and also another settings file.
printf 'console queueEnabled\n' >show.scn
printf 'notes kept at this very name\n' >kept.cfg.lock
check 2 err '^quillmere-host: cannot lock kept.cfg: kept.cfg.lock is not a lock file \(it holds 29 bytes\); it is left as it is$' -- run --config kept.cfg show.scn
printf 'casualEnabled "0"\n' >a.lock
check 2 err 'a.lock is not a lock file' -- run --config a set.scn
grep -qx 'notes kept at this very name' kept.cfg.lock && grep -qx 'casualEnabled "0"' a.lock ||
    { echo "FAILED: a file at a lock's name was changed"; failures=$((failures + 1)); }
# A lock held past the wait is a failure (status 1), not bad input: the file is read, the lines
# play, and the change not saved is named at the end with the file's lock and what becomes of it.
exec 4<>held.cfg.lock
flock 4
check 1 err '^quillmere-host: another program has held held.cfg.lock for [0-9.]+ s; gave up waiting; the change is lost unless it is made again once the file can be saved$' -- run --config held.cfg set.scn
grep -qx 'quillmere-host: not saved in held.cfg: queueEnabled "0"' err ||
    { echo "FAILED: a change not saved for a held lock is not named:"; cat err; failures=$((failures + 1)); }
exec 4>&-
# Starting with nothing changed writes nothing, not even with the lock held elsewhere: the saved
# values are the variables' own as the plugin registers them.
printf 'queueEnabled 0  # mine\n' >start.cfg
exec 4<>start.cfg.lock
flock 4
start_inode=$(stat -c %i start.cfg)
check 0 err '' -- shell --config start.cfg
check 0 out '^0.000 host queueEnabled is "0"$' -- run --config start.cfg show.scn
[ "$(stat -c %i start.cfg)" = "$start_inode" ] && grep -qx 'queueEnabled 0  # mine' start.cfg ||
    { echo "FAILED: a start with nothing changed wrote the settings file"; failures=$((failures + 1)); }
exec 4>&-

# A value typed is saved even where memory holds it already: another program may have saved
# another meanwhile.
printf 'queueEnabled "1"\n' >race.cfg
mkfifo typed
"$host" shell --config race.cfg <typed >shell.out 2>&1 &
shell=$!
exec 3>typed
printf 'map started\n' >&3
await grep -q '> map started' shell.out
"$host" run --config race.cfg set.scn >/dev/null
printf 'console queueEnabled 1\nquit\n' >&3
exec 3>&-
wait "$shell" && grep -qx 'queueEnabled "1"' race.cfg ||
    { echo "FAILED: a value typed was not saved:"; cat race.cfg shell.out; failures=$((failures + 1)); }

# Scenario input is bounded: no endless device, no line over 64 KiB, nothing over 64 MiB.
check 2 err '^quillmere-host: cannot read /dev/zero: it is a device, not a scenario$' -- run /dev/zero
{ printf 'map '; head -c 70000 /dev/zero | tr '\0' a; echo; } >long.scn
check 2 err '^long.scn:1: the line is longer than 65536 bytes, the most a line may hold$' -- run long.scn
for input in "run -" "shell"; do
    # shellcheck disable=SC2086
    timeout 60 "$host" $input </dev/zero >out 2>err
    status=$?
    [ "$status" -eq 2 ] && grep -q 'device' err ||
        { echo "FAILED: $input </dev/zero: status $status"; cat err; failures=$((failures + 1)); }
done
head -c $((65 << 20)) /dev/zero | tr '\0' '\n' | timeout 60 "$host" run - >out 2>err
status=$?
[ "$status" -eq 2 ] && grep -q '^quillmere-host: cannot read -: it holds more than 64 MiB' err ||
    { echo "FAILED: 65 MiB piped: status $status"; cat err; failures=$((failures + 1)); }

# Characters a terminal takes as commands are shown escaped: C1 controls and bidirectional ones.
printf 'map A\xc2\x9b31mB\xe2\x80\xaeC\xe2\x81\xa6D\n' >controls.scn
check 0 out '^0\.000 > map A\\u\{9b\}31mB\\u\{202e\}C\\u\{2066\}D$' -- run controls.scn

# Help: the lines and the topics, from the command line and the shell alike, with the nearest
# names for a word that is neither; --help wrapped to 80 columns off a terminal, pointing there.
check 0 out '^  34 +tournament$' -- help playlists
check 0 out '^  Enable for private matches and custom tournaments$' -- help click
check 0 out '^  casualEnabled +"0" \(default "1"\)$' -- help console --config real.cfg
check 0 out '^  expect no KIND TEXT ' -- help expect
check 2 err '^quillmere-host: no line starts with "plylists", and no topic is named so; did you mean playlists\?' -- help plylists
printf 'help click\nhelp consle\n' | "$host" shell --config real.cfg >out 2>err
grep -q '^  Enable plugin$' out && grep -q 'did you mean console?' out ||
    { echo "FAILED: help topics in the shell:"; cat out err; failures=$((failures + 1)); }
commands="run shell info help"
"$host" --help | grep -q '^  gui ' && commands="$commands gui"
for command in $commands; do
    "$host" $command --help >out 2>err
    if awk 'length > 80 { found = 1 } END { exit !found }' out || ! grep -q 'quillmere-host help' out; then
        echo "FAILED: quillmere-host $command --help is not wrapped, or points nowhere:"; cat out
        failures=$((failures + 1))
    fi
done

# Output that cannot be written is a failure.
for args in "run set.scn" "--help"; do
    # shellcheck disable=SC2086
    "$host" $args >/dev/full 2>err
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "write error" err; then
        echo "FAILED: quillmere-host $args >/dev/full: status $status"
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ]
