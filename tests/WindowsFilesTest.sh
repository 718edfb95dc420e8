#!/usr/bin/env bash
# The Windows workbench under Wine, with files as Windows users have them: names in any script
# for every file it takes, a folder where the settings file's lock goes, and four programs
# saving one settings file at once, several rounds.
# Usage: WindowsFilesTest.sh WINE QUILLMERE_HOST_EXE
set -uo pipefail
wine=$1
host=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Names outside every ANSI code page, as a folder, a settings file and a scenario file.
for name in "Ωμέγα" "日本の道" "Ünïcødé_Ω_日本"; do
    mkdir -p "$name"
    printf 'console trainingMap %s_P\n' "$name" >"$name/場面.scenario"
    "$wine" "$host" run --config "$name/設定.cfg" "$name/場面.scenario" >out 2>err ||
        fail "run in $name: $(cat err)"
    grep -q "cvar trainingMap ${name}_P" out || fail "$name: the scenario's line was not played"
    grep -q "trainingMap \"${name}_P\"" "$name/設定.cfg" || fail "$name: the setting was not saved"
done
"$wine" "$host" run --config "Ωχ/c.cfg" "Ωμέγα/場面.scenario" >out 2>err
status=$?
[ "$status" -eq 2 ] && grep -q 'its folder Ωχ does not exist' err ||
    fail "a missing Greek folder: status $status, $(cat err)"

# info reads the DLL's version resource by its wide name, in a folder named in any script.
mkdir -p "Δοκιμή 試し"
cp "$(dirname "$host")"/{quillmere-host.exe,pluginsdk.dll,Quillmere.dll} "Δοκιμή 試し/"
(cd "Δοκιμή 試し" && "$wine" quillmere-host.exe info >../out 2>../err)
grep -q '^file version *[0-9]' out || fail "info in a Greek and Japanese folder: $(cat out err)"

# The console program's output sent to a device (as `> NUL` does) is what was asked: it plays.
"$wine" "$host" run >/dev/null 2>err
status=$?
[ "$status" -eq 0 ] && [ ! -s err ] || fail "run with its output to a device: status $status, $(cat err)"

# A folder where the lock file goes is a clear error, never a wait.
mkdir lk.cfg.lock
printf 'console queueEnabled 0\n' >set.scn
timeout 60 "$wine" "$host" run --config lk.cfg set.scn >out 2>err
status=$?
[ "$status" -eq 2 ] && grep -q 'lk.cfg.lock is a folder' err ||
    fail "a folder at the lock's name: status $status, $(cat err)"

# A name Windows keeps for a device (whatever its extension) is said as such, and nothing is
# made; a name that only begins like one is a file.
for name in con.cfg NUL.cfg com1.cfg "aux .txt" lpt².cfg; do
    "$wine" "$host" run --config "$name" set.scn >out 2>err
    status=$?
    [ "$status" -eq 2 ] && tr -d '\r' <err | grep -qx "quillmere-host: $name is a device name on Windows; choose another name" ||
        fail "the device name $name: status $status, $(cat err)"
done
"$wine" "$host" gui --screenshot com9.png --record nul.scenario set.scn >out 2>err
grep -q "is a device name on Windows" err || fail "a device name as an output: $(cat err)"
"$wine" "$host" run --config console.cfg set.scn >out 2>err || fail "console.cfg is no device: $(cat err)"
made=$(ls | grep -i -E '^(con|nul|com1|com9|aux|lpt²)[ .]')
[ -z "$made" ] || fail "device names made files: $made"

# A file at the lock's name that holds bytes is the user's, never a lock: refused by name and
# kept (a lock is opened to be deleted when closed, so taking it over would delete the notes).
printf 'my notes\n' >kept.cfg.lock
timeout 60 "$wine" "$host" run --config kept.cfg set.scn >out 2>err
status=$?
[ "$status" -eq 2 ] && grep -q 'kept.cfg.lock is not a lock file (it holds 9 bytes)' err &&
    grep -qx 'my notes' kept.cfg.lock || fail "notes at the lock's name: status $status, $(cat err)"

# A folder the user may not write (here a read-only mount) is said at once, as on Linux: the
# settings apply, nothing is saved, status 0.
mkdir -p readonly && printf 'casualEnabled "0"\n' >readonly/c.cfg
if mount --bind readonly readonly 2>/dev/null && mount -o remount,ro,bind readonly 2>/dev/null; then
    started=$(date +%s)
    timeout 60 "$wine" "$host" run --config readonly/c.cfg set.scn >out 2>err
    status=$?
    took=$(($(date +%s) - started))
    umount readonly
    [ "$status" -eq 0 ] && [ "$took" -lt 8 ] &&
        grep -q 'readonly/c.cfg is in a folder that cannot be written (readonly): changes will not be saved' out ||
        fail "a read-only folder: status $status after $took s, $(cat out err)"
else
    umount readonly 2>/dev/null
    echo "skipped: a read-only folder (no read-only mount can be made here)"
fi

# Four programs, each turning its own setting over 60 times in one file: every program ends
# well and every program's last value is kept.
variables=(queueEnabled casualEnabled privateEnabled delayLeaveEnabled)
for variable in "${variables[@]}"; do
    for i in $(seq 30); do printf 'console %s 0\nconsole %s 1\n' "$variable" "$variable"; done \
        >"$variable.scn"
done
for round in 1 2 3; do
    rm -f shared.cfg
    pids=()
    for variable in "${variables[@]}"; do
        timeout 300 "$wine" "$host" run --config shared.cfg "$variable.scn" \
            >"$variable.out" 2>"$variable.err" &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || fail "round $round: ${variables[$i]}'s program: $(cat "${variables[$i]}.err")"
    done
    for variable in "${variables[@]}"; do
        grep -q "^$variable \"1\"" shared.cfg || fail "round $round: $variable's last change lost"
    done
done

[ "$failures" -eq 0 ] && echo "all Windows file cases passed"
exit $((failures > 0))
