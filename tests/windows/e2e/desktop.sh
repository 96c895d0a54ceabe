# The build folder's X display and what a person does on it, with xdotool. Sourced by the
# end-to-end driver; every wait polls with a bounded time-out.
# Every window of the build's Wine prefix shows on the display its desktop process was
# started on, the one the window tests' fixture starts; the driver works there too.
# Without a window manager Wine maps only a window's client area, so the coordinates given
# to click are client coordinates, as the window's layout gives them.

# Polls a command every 0.1 s until it succeeds or the seconds have passed.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The build folder's display, which the fixture has started.
use_build_display() {
    local number
    number=$(cat "$KORVEL_DISPLAY_STATE.display" 2>/dev/null) || fail "the build folder's X display is not up"
    export DISPLAY=:$number
}

# The program's own visible window with exactly this title: Wine marks each window with its
# process id, and --all asks for both. xdotool takes the title as a regular expression; the
# titles hold no character that means more, so anchoring them makes the match exact.
window_named() {
    xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1\$" 2>/dev/null | head -n 1
}

# Prints the id of the program's window with exactly this title, waiting up to the seconds.
wait_for_window() {
    local title=$1 seconds=$2 id=
    local deadline=$((SECONDS + seconds))
    while [[ -z $id ]]; do
        id=$(window_named "$title")
        [[ -n $id ]] && break
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    printf '%s\n' "$id"
}

window_gone() { [[ -z $(window_named "$1") ]]; }

# The window's height in pixels, as the X server has it.
window_height() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }

# Clicks at client coordinates of the window.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }

# Gives the window the keyboard focus: there is no window manager to do it.
focus() { xdotool windowfocus --sync "$1"; }

type_text() { xdotool type --delay 5 "$1"; }
press() { xdotool key "$1"; }

# Saves what the screen shows over the window as a PNG; with a geometry (WxH+X+Y, client
# coordinates) only that part, framed in white as a decoder wants it.
screenshot() {
    local window=$1 out=$2 crop=${3:-}
    if [[ -n $crop ]]; then
        xwd -silent -id "$window" | convert xwd:- -crop "$crop" +repage -bordercolor white -border 40 "$out"
    else
        xwd -silent -id "$window" | convert xwd:- "$out"
    fi
}
