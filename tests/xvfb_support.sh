# shellcheck shell=bash
# Shell functions for tests that run the desktop program in a real window on a virtual X server.
# Source it; it sets `work` (a scratch folder removed on exit) and cleans up what it started.
#   start_xvfb WIDTHxHEIGHT   starts Xvfb on a free display and exports DISPLAY
#   start_window_manager      starts openbox there, for what only a window manager does
#   stop_xvfb                 ends the program, the window manager and Xvfb
#   start_program PROGRAM [ARGUMENT...]  starts it in the background: program_pid, window
#   find_window               window, for a program started otherwise as program_pid
#   take_shot                 the window into $shot (PNG)
#   colours_in FILE W H X Y   the colours of a region, as "#RRGGBB" lines
#   layout                    the picture's scale, left and top in the window as it is now
#   shows ROW COLUMN CELLS COLOUR  a new shot has that colour in those text cells
#   eventually SECONDS CMD... retries CMD until it succeeds
#   close_window              asks the window to close, as a window manager's close button does
#   wait_for_end SECONDS      waits for the program to end; its status in program_status; then
#                             releases any key still held down

work=$(mktemp -d)
xvfb_pid=""
manager_pid=""
program_pid=""
window=""
shot="$work/shot.png"

stop_xvfb() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
    [[ -n $manager_pid ]] && kill "$manager_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    program_pid="" manager_pid="" xvfb_pid=""
}

cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $* (line ${BASH_LINENO[*]})" >&2
    [[ -s $work/program.log ]] && tail -n 20 "$work/program.log" >&2
    exit 1
}

eventually() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

colours_in() {
    convert "$1" -crop "$2x$3+$4+$5" +repage -format %c histogram:info:- |
        grep -o '#[0-9A-F]\{6\}' | sort -u
}

# The picture's layout in the window as it is now: the largest whole scale, centred.
layout() {
    local size width height
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    width=${size%x*}
    height=${size#*x}
    scale=$((width / 640 < height / 480 ? width / 640 : height / 480))
    ((scale >= 1)) || scale=1
    left=$(((width - 640 * scale) / 2))
    top=$(((height - 480 * scale) / 2))
}
# The colours of the picture's text cells from row, column on, `cells` wide, in the shot.
cell_colours() { # row column cells
    colours_in "$shot" $((8 * $3 * scale)) $((16 * scale)) $((left + 8 * ($2 - 1) * scale)) \
        $((top + 16 * ($1 - 1) * scale))
}
shows() { # row column cells colour
    take_shot && cell_colours "$1" "$2" "$3" | grep -qx "$4"
}

start_xvfb() {
    # Xvfb picks a free display number itself and writes it to fd 3.
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    eventually 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
}

start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    manager_pid=$!
    manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    eventually 10 manager_running ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
}

# Under LeakSanitizer: the D-Bus library that SDL uses keeps a buffer to the end; that is not ours.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

start_program() {
    "$@" 2>"$work/program.log" &
    program_pid=$!
    find_window
}

# The window of the program started in the background as program_pid, with the focus.
find_window() {
    window=$(timeout 10 xdotool search --sync --name '^Solvardo' | head -n 1)
    [[ -n $window ]] || fail "no window titled Solvardo appeared"
    # Typed text goes only to the window with the keyboard focus, which a window manager gives.
    if [[ -n $manager_pid ]]; then
        timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null ||
            fail "the window did not get the focus"
        sleep 0.5 # the focus reaches the program with its next look at its events
    fi
}

# import waits for a click when the window has gone: never for long.
take_shot() {
    timeout 5 import -window "$window" "$shot" 2>/dev/null
}

# WM_DELETE_WINDOW, sent as a window manager sends it; there is no window manager here.
close_window() {
    python3 - "$window" <<'PYTHON'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(Event)]
display = x11.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PYTHON
}

# A key that ends the program leaves its window before the key's release is sent: xdotool then
# gives up on the release, the key stays down, and the X server repeats it into the window of the
# next program started, which a repeated SPACE ends at once.
release_held_keys() {
    python3 <<'PYTHON'
import ctypes
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
keys = ctypes.create_string_buffer(32)
x11.XQueryKeymap(display, keys)
for code in range(256):
    if keys.raw[code // 8] >> (code % 8) & 1:
        xtest.XTestFakeKeyEvent(display, code, 0, 0)
x11.XFlush(display)
x11.XCloseDisplay(display)
PYTHON
}

program_status=""
wait_for_end() {
    local seconds=$1
    eventually "$seconds" eval '! kill -0 "$program_pid" 2>/dev/null' || return 1
    wait "$program_pid"
    # shellcheck disable=SC2034 # read by the scripts that source this file
    program_status=$?
    program_pid=""
    release_held_keys
}
