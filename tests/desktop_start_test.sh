#!/usr/bin/env bash
# How the desktop program starts, on a virtual X server with a window manager: with any of its
# standard streams closed, as some launchers and cron start programs, it runs and ends as always;
# its first window, with the window manager's frame, fits the screen less a panel at the largest
# whole scale (at least 1) and stands centred there; the window has the package's icon.
# Usage: desktop_start_test.sh path/to/solvaren path/to/solvarnl path/to/64x64/icon.png
set -uo pipefail

usage="usage: desktop_start_test.sh path/to/solvaren path/to/solvarnl path/to/icon-64.png"
program=${1:?$usage}
dutch_program=${2:?$usage}
icon=${3:?$usage}
# shellcheck source=tests/xvfb_support.sh
source "$(dirname "$0")/xvfb_support.sh"

light_cyan='#55FFFF'
key() { xdotool key --window "$window" "$@"; }

start_xvfb 1280x1024
start_window_manager
# No dummy sound driver: the sound library's complaints about a missing device are part of the
# test, as they go to standard error.

# Starts PROGRAM with the redirections given (closing some of its streams) and waits for the menu.
start_closed() { # program redirections
    eval "\"\$1\" 2>\"\$work/program.log\" $2 &"
    program_pid=$!
    find_window
    layout
    eventually 15 shows 1 25 8 "$light_cyan" || fail "the menu did not appear with $2"
}

for closed in '2>&-' '>&- 2>&-' '<&-' '<&- >&- 2>&-'; do
    start_closed "$program" "$closed"
    key space
    eventually 10 shows 28 23 4 "$light_cyan" || fail "no exit confirmation with $closed"
    key space 2>/dev/null
    wait_for_end 10 || fail "the program did not end after SPACE SPACE with $closed"
    [[ $program_status -eq 0 ]] || fail "status $program_status after SPACE SPACE with $closed"
done

# The Dutch edition reports Ctrl+Break on standard error, closed here.
start_closed "$dutch_program" '2>&-'
key ctrl+Pause
sleep 0.5
key x 2>/dev/null
wait_for_end 10 || fail "the Dutch edition did not end after Ctrl+Break with 2>&-"
[[ $program_status -eq 1 ]] || fail "status $program_status after Ctrl+Break with 2>&-"

# --- The window's icon: the package's 64-pixel icon, pixel for pixel -----------------------------

start_program "$program"
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon.prop" ||
    fail "the window has no icon"
convert "$icon" -depth 8 RGBA:"$work/icon.rgba" || fail "cannot read $icon"
python3 - "$work/icon.prop" "$work/icon.rgba" <<'PYTHON' || fail "the window's icon is not $icon"
import sys
numbers = [int(n) for n in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
width, height, argb = numbers[0], numbers[1], numbers[2:]
rgba = open(sys.argv[2], "rb").read()
assert (width, height) == (64, 64), (width, height)
assert len(argb) >= 64 * 64, len(argb)
for i in range(64 * 64):
    r, g, b, a = rgba[4 * i:4 * i + 4]
    assert argb[i] == (a << 24 | r << 16 | g << 8 | b), (i, hex(argb[i]), (r, g, b, a))
PYTHON
stop_xvfb

# --- The first window fits with its frame ----------------------------------------------------------

# A panel along the bottom edge, as desktops have: a dock window that keeps `height` pixels.
start_panel() { # screen-width screen-height height
    python3 - "$@" >"$work/panel.out" 2>"$work/panel.log" <<'PYTHON' &
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                    ctypes.c_ulong]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
width, height, panel = (int(n) for n in sys.argv[1:4])
display = x11.XOpenDisplay(None)
window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, height - panel,
                                 width, panel, 0, 0, 0x555555)
atom = lambda name: x11.XInternAtom(display, name, 0)
dock = (ctypes.c_ulong * 1)(atom(b"_NET_WM_WINDOW_TYPE_DOCK"))
x11.XChangeProperty(display, window, atom(b"_NET_WM_WINDOW_TYPE"), atom(b"ATOM"), 32, 0, dock, 1)
# left, right, top and bottom, then where along its edge each one reaches
strut = (ctypes.c_long * 12)(0, 0, 0, panel, 0, 0, 0, 0, 0, 0, 0, width - 1)
x11.XChangeProperty(display, window, atom(b"_NET_WM_STRUT_PARTIAL"), atom(b"CARDINAL"), 32, 0,
                    strut, 12)
x11.XMapWindow(display, window)
x11.XFlush(display)
print("ready", flush=True)
event = ctypes.create_string_buffer(192)
while True:  # until the X server goes, which ends this process
    x11.XNextEvent(display, event)
PYTHON
    eventually 10 grep -q ready "$work/panel.out" || fail "the panel did not start"
}

# The usable area (the screen less the panel) as the window manager says: x y width height.
work_area() { xprop -root -notype _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4; }
# The window's frame: left right top bottom.
frame_extents() { xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
# The window's own area on the screen: x y width height.
window_area() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# screen, panel height, the scale the window must open at
for case in "1280x1024 40 1" "1400x1100 40 2" "2560x1600 48 3" "640x480 32 1"; do
    read -r screen panel expected_scale <<<"$case"
    start_xvfb "$screen"
    start_window_manager
    start_panel "${screen%x*}" "${screen#*x}" "$panel"
    eventually 10 eval '[[ $(work_area) == "0 0 ${screen%x*} $((${screen#*x} - panel))" ]]' ||
        fail "the panel did not reserve its $panel pixels: $(work_area)"
    start_program "$program"
    eventually 10 eval '[[ -n $(frame_extents) ]]' || fail "no frame around the window on $screen"
    read -r area_x area_y area_width area_height <<<"$(work_area)"
    read -r left right top bottom <<<"$(frame_extents)"
    ((top > 0)) || fail "openbox gave the window no title bar on $screen"
    read -r x y width height <<<"$(window_area)"
    scale=$((width / 640))
    [[ "$width x $height" == "$((640 * scale)) x $((480 * scale))" ]] ||
        fail "on $screen the window is $width x $height, not the picture at a whole scale"
    ((scale == expected_scale)) || fail "on $screen the scale is $scale, not $expected_scale"
    # The frame's outer edges, and the room left on each side of it in the usable area.
    outer_left=$((x - left)) outer_top=$((y - top))
    room_left=$((outer_left - area_x)) room_top=$((outer_top - area_y))
    room_right=$((area_x + area_width - (x + width + right)))
    room_bottom=$((area_y + area_height - (y + height + bottom)))
    if ((scale > 1 || (640 + left + right <= area_width && 480 + top + bottom <= area_height))); then
        ((room_left >= 0 && room_right >= 0 && room_top >= 0 && room_bottom >= 0)) ||
            fail "on $screen the framed window leaves the usable area: room $room_left $room_right $room_top $room_bottom"
        ((room_left - room_right <= 1 && room_right - room_left <= 1 &&
            room_top - room_bottom <= 1 && room_bottom - room_top <= 1)) ||
            fail "on $screen the framed window is not centred: room $room_left $room_right $room_top $room_bottom"
        # One scale more would not have fitted.
        ((640 * (scale + 1) + left + right > area_width ||
            480 * (scale + 1) + top + bottom > area_height)) ||
            fail "on $screen scale $((scale + 1)) would fit too"
    else
        # Too large at scale 1: its title bar stays on the screen.
        ((room_left >= 0 && room_top >= 0)) ||
            fail "on $screen the frame's top left corner is off the usable area: $room_left $room_top"
    fi
    layout
    eventually 15 shows 1 25 8 "$light_cyan" || fail "the menu did not appear on $screen"
    stop_xvfb
done

echo "desktop start test passed"
