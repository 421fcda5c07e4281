#!/bin/bash
# The picker under GNOME's compositor (a headless mutter on a private session bus), which
# draws no frames and offers no xdg-decoration: the window carries the kit's title bar (a
# subsurface 22 units above the content, in the window's geometry) with the window's title,
# and a secondary click on the bar, given through mutter's remote desktop service, asks
# mutter for its window menu at the pointer. window_decoration.sh looks at the bar's
# pixels under weston; headless mutter has no screenshot a test can take.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools mutter dbus-daemon
PYTHON=$(python_with gi) || exit

export XDG_RUNTIME_DIR=$TEST_TMP/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export HOME=$TEST_TMP/home XDG_CONFIG_HOME=$TEST_TMP/home/.config
mkdir -p "$XDG_CONFIG_HOME"
dbus-daemon --session --nofork --print-address=3 3>"$TEST_TMP/bus" >/dev/null 2>&1 &
track_pid $!
for ((tries = 0; tries < 100; tries++)); do
	[ -s "$TEST_TMP/bus" ] && break
	sleep 0.1
done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$TEST_TMP/bus")
export DBUS_SESSION_BUS_ADDRESS
mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024 --wayland-display=kit-mutter \
	>"$TEST_TMP/mutter.log" 2>&1 &
mutter=$!
track_pid "$mutter"
for ((tries = 0; tries < 150; tries++)); do
	[ -S "$XDG_RUNTIME_DIR/kit-mutter" ] && break
	kill -0 "$mutter" 2>/dev/null || break
	sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/kit-mutter" ] || fail "mutter did not start: $(tail -n 5 "$TEST_TMP/mutter.log")"
export WAYLAND_DISPLAY=kit-mutter BE_HOST=wayland

WAYLAND_DEBUG=client run_bg "$QUELVA"
pid=$LAST_PID
trace=$TEST_TMP/quelva.err
for ((tries = 0; tries < 150; tries++)); do
	grep -q 'set_window_geometry(0, -22, 401, 153)' "$trace" && break
	sleep 0.1
done
grep -q 'set_window_geometry(0, -22, 401, 153)' "$trace" || fail "no title bar of ours in the geometry"
! grep -q 'zxdg_decoration' "$trace" || fail "mutter offered decorations after all"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Quelva")' "$trace" || fail "no title Quelva"
bar=$(sed -n 's/.*get_subsurface(new id wl_subsurface@[0-9]*, wl_surface@\([0-9]*\),.*/\1/p' "$trace" |
	head -n 1)
[ -n "$bar" ] || fail "no subsurface for the bar"

# 273 is the secondary button (BTN_RIGHT).
"$PYTHON" "$(dirname "$0")/peers/mutter_pointer.py" "$trace" "$bar" 273 ||
	fail "the pointer never reached the bar"
wait_for_line "$trace" 'xdg_toplevel@[0-9]+\.show_window_menu\(wl_seat@[0-9]+, [0-9]+, [0-9]+, -[0-9]+\)' 5 ||
	fail "a secondary click on the bar asked for no window menu"
kill "$pid"
wait_for_exit "$pid" 10 || fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$trace" || fail "protocol errors"
echo PASS
