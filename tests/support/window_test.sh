# shellcheck shell=bash
# What the window's tests share, sourced first: their arguments ([--emulator WINE]
# QUILLMERE_HOST PNG_COLORS, each program run under WINE when it is given), a folder of their own
# ($work) with HOME in it, so that the window keeps no user's settings, its removal and the
# window's, Wine's and the displays' end at exit, and the helpers of await.sh and
# virtual_display.sh. Sets emulator, host_program, host and png_colors.
emulator=()
if [ "$1" = --emulator ]; then
    emulator=("$2")
    shift 2
fi
host_program=$1
host=("${emulator[@]}" "$host_program")
png_colors=("${emulator[@]}" "$2")
# Under the sanitizers the leak check is left out here only: the system's OpenGL driver keeps a
# little memory it never frees, out of our reach. The rest of the suite checks our own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
cleanup() {
    [ -n "${gui_pid:-}" ] && kill "$gui_pid" 2>/dev/null || true
    [ -n "${wineserver:-}" ] && "${wineserver[@]}" -k 2>/dev/null || true
    stop_displays
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME=""
mkdir -p "$HOME"

support=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=await.sh
source "$support/await.sh"
# shellcheck source=virtual_display.sh
source "$support/virtual_display.sh"

# client_of WINDOW: the X window of WINDOW's drawing area, where the control map's points are:
# under Wine, whose unmanaged windows draw their frame and title bar themselves, its child that
# holds the drawing; elsewhere the window itself.
client_of() {
    if [ ${#emulator[@]} -gt 0 ]; then
        xwininfo -children -id "$1" | awk '$1 ~ /^0x/ { print $1; exit }'
    else
        echo "$1"
    fi
}
