#!/usr/bin/env bash
# editor-stress: a person's editor saving the settings file over and over, in place (cut, then
# written) and by a rename of its own in turn, while three programs save into it; afterwards
# every line the editor wrote must be there. The editor takes no lock, as editors do not: what
# it drops of the programs' changes between its read and its write is its own doing, and not
# counted; a line of its own that a program's save dropped is.
# Usage: bench/editor-stress.sh QUILLMERE_HOST [EDITOR_SAVES]   (150 by default)
set -euo pipefail
host=$1 rounds=${2:-150}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cfg=$work/config.cfg
printf '# mine\n' >"$cfg"
for p in 1 2 3; do
  { for i in $(seq 200); do echo "console queueEnabled $((i % 2))"; echo "console casualEnabled $((i % 2))"; done; } >"$work/p$p.scenario"
done
for p in 1 2 3; do "$host" run --config "$cfg" "$work/p$p.scenario" >/dev/null 2>"$work/p$p.err" & done
for i in $(seq "$rounds"); do
  text=$(cat "$cfg"); text="$text"$'\n'"# editor line $i"
  if ((i % 2)); then printf '%s\n' "$text" >"$cfg"            # in place: cut, then write
  else printf '%s\n' "$text" >"$cfg.edit" && mv "$cfg.edit" "$cfg"; fi   # by rename
  sleep 0.01
done
wait
lost=0
for i in $(seq "$rounds"); do grep -qx "# editor line $i" "$cfg" || lost=$((lost + 1)); done
echo "$rounds editor saves beside 3 programs of 400 saves: $lost of the editor's lines lost"
[ "$lost" -eq 0 ]
