# shellcheck shell=bash
# The window tests' virtual X servers, and under Wine a prefix whose desktop draws on them.
# Source after await.sh; the caller removes $work and kills what start_display lists in
# $display_pids at its end (stop_displays).

display_pids=()

# start_display SIZE [DPI]: a virtual X server of its own (whichever number is free), SIZE being
# WIDTHxHEIGHT, made the DISPLAY; with DPI, its Xft.dpi resource says so, as a desktop's
# settings do. It keeps its resources when its last client goes (-noreset).
start_display() {
    local file
    file=$(mktemp "$work/display.XXXXXX")
    Xvfb -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp 3>"$file" 2>/dev/null &
    display_pids+=($!)
    await test -s "$file" || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$(cat "$file")"
    if [ -n "${2:-}" ]; then
        echo "Xft.dpi: $2" | xrdb -nocpp -merge
    fi
}

stop_displays() {
    [ ${#display_pids[@]} -eq 0 ] || kill "${display_pids[@]}" 2>/dev/null || true
}

# start_wine_prefix WINE: a prefix of the test's own (Wine draws every program's windows through
# its desktop's display driver, on the DISPLAY of the program), with windows that no window
# manager needs to handle: without one, a managed window takes seconds to close.
start_wine_prefix() {
    export WINEPREFIX="$work/wineprefix"
    wineserver=("$(dirname "$1")/wineserver")
    "$1" wineboot --init >/dev/null 2>&1 || { echo "no Wine prefix for the window"; exit 1; }
    "$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}
