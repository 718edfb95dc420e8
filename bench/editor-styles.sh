#!/usr/bin/env bash
# editor-styles: a person's editor saving the settings file in every way editors save it, in
# bursts (no pause between saves), beside 1, 8 and 32 programs that save into it at the same
# time. Each editor save adds a line of its own to what it read. Afterwards the file must hold
# every line the editor wrote, no line cut short and no line twice; a line lost counts only if
# no program said, at the time, that it replaced an editor's save. The editor takes no lock, as
# editors do not: the programs' changes it drops between its read and its write are its own
# doing, and not counted. Any program that waited 2 s for the lock says so, and is counted too.
# The editor saves in bursts of BURST saves, for as long as the programs run.
# Usage: bench/editor-styles.sh QUILLMERE_HOST [BURST] [PROGRAMS...]   (20; 1 8 32)
set -euo pipefail
host=$1 saves=${2:-20}
shift $(($# < 2 ? $# : 2))
programs=("$@")
((${#programs[@]})) || programs=(1 8 32)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The editor's Nth line, as it adds it.
line_of() { echo "# editor line $1"; }

# The editor's Nth save, as STYLE saves: what it read, and its Nth line.
editor_save() {
    local style=$1 n=$2 cfg=$work/config.cfg text
    text=$(cat "$cfg")$'\n'"$(line_of "$n")"$'\n'
    case $style in
    in-place) printf '%s' "$text" >"$cfg" ;;
    in-place-halves-*) # cut, the first half, a pause, the rest: one open, two writes
        local pause=${style#in-place-halves-} half=$((${#text} / 2))
        {
            printf '%s' "${text:0:half}"
            ((pause == 0)) || sleep "0.$(printf '%03d' "$pause")"
            printf '%s' "${text:half}"
        } >"$cfg" ;;
    by-rename) printf '%s' "$text" >"$cfg.new" && mv "$cfg.new" "$cfg" ;;
    sed-i) sed -i "\$a\\$(line_of "$n")" "$cfg" ;; # sed reads, and renames its own over it
    vim-style) { cp -p "$cfg" "$cfg~" 2>/dev/null || true; } && printf '%s' "$text" >"$cfg" ;; # a backup, then in place
    esac
}

failed=0
for style in in-place in-place-halves-0 in-place-halves-1 in-place-halves-5 \
    in-place-halves-20 by-rename sed-i vim-style; do
    for count in "${programs[@]}"; do
        rm -rf "${work:?}"/*
        cfg=$work/config.cfg
        printf '# mine\n' >"$cfg"
        for p in $(seq "$count"); do
            { for i in $(seq 40); do
                echo "console queueEnabled $((i % 2))"
                echo "console casualEnabled $((i % 2))"
            done; } >"$work/p$p.scenario"
        done
        for p in $(seq "$count"); do
            "$host" run --config "$cfg" "$work/p$p.scenario" >"$work/p$p.out" 2>&1 &
        done
        start=$(date +%s.%N)
        # The editor saves in bursts of SAVES saves with no pause between them, a rest of 0.2 s
        # after each, for as long as the programs run.
        i=0
        while ((i == 0)) || [ -n "$(jobs -rp)" ]; do
            for _ in $(seq "$saves"); do
                i=$((i + 1))
                editor_save "$style" "$i"
            done
            sleep 0.2
        done
        wait
        took=$(echo "$(date +%s.%N) - $start" | bc)
        lost=0 cut=0 twice=0
        for n in $(seq "$i"); do grep -qx "$(line_of "$n")" "$cfg" || lost=$((lost + 1)); done
        cut=$(grep -cvxE '# mine|# editor line [0-9]+|[A-Za-z]+ "[^"]*"' "$cfg" || true)
        twice=$( (grep -E '^# ' "$cfg" || true; grep -oE '^[A-Za-z]+ ' "$cfg" || true) |
            sort | uniq -d | wc -l)
        said=$(cat "$work"/p*.out | grep -c "was written by another program while this one saved" || true)
        waited=$(cat "$work"/p*.out | grep -c "waiting for another program to let go of" || true)
        gaveUp=$(cat "$work"/p*.out | grep -c "gave up waiting" || true)
        printf '%-20s %2d programs, %4d editor saves: %3d lost (%d said), %d cut, %d twice, %d waits of 2 s, %d gave up, %.1f s\n' \
            "$style" "$count" "$i" "$lost" "$said" "$cut" "$twice" "$waited" "$gaveUp" "$took"
        if ((lost > said || cut > 0 || twice > 0 || waited > 0)); then
            failed=1
            cp "$cfg" "/tmp/editor-styles-$style-$count.cfg"
            echo "  the file is kept as /tmp/editor-styles-$style-$count.cfg"
        fi
    done
done
exit "$failed"
