#!/bin/bash
# The picker as a native Wayland client picks through the desktop portal: a portal of the
# test's own on a private session bus. Escape in the window gives a silent request up; a
# color answer becomes the current color, which the settings file keeps; Ctrl+Q during a
# pick quits; `quelva --pick` prints the portal's color.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../x11/peers/picker.bash"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools dbus-daemon
PYTHON=$(python_with gi)

start_xvfb
start_weston --shell=kiosk-shell.so --width=900 --height=600
use_fresh_home
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$TEST_TMP/bus.pid") ||
	skip "no private session bus"
track_pid "$(cat "$TEST_TMP/bus.pid")"
export DBUS_SESSION_BUS_ADDRESS=$bus
LOG=$TEST_TMP/portal.out
"$PYTHON" "$PEERS_DIR/fake_portal.py" silent color:0.5,0.25,1.0 silent color:0.0,0.5,1.0 \
	>"$LOG" 2>&1 &
track_pid $!
wait_for_output "$LOG" ready 10 || fail "the fake portal never took its name"

run_bg "$QUELVA"
pid=$LAST_PID
keys()
{
	xdotool key --window "$WESTON_WINDOW" "$@"
}
# Ctrl+P until the window is up to take it; while the first pick waits, others are refused.
for ((tries = 0; tries < 20; tries++)); do
	keys ctrl+p
	wait_for_output "$LOG" "call 1 parent=" 1 2>/dev/null && break
done
wait_for_output "$LOG" "call 1 parent=" 1 || fail "no pick reached the portal"
keys Escape
wait_for_output "$LOG" "closed 1" 5 || fail "Escape did not close the silent request"
keys ctrl+p
wait_for_output "$LOG" "answered 2" 10 || fail "no second pick"
# A third call shows the second pick had ended, its color handled before it.
keys ctrl+p
wait_for_output "$LOG" "call 3 parent=" 10 || fail "no third pick"
keys ctrl+q
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
color=$(python3 "$PEERS_DIR/settings_file.py" read "$SETTINGS_FILE" | grep '^color=')
[ "$color" = color=8040ffff ] || fail "the saved color is '$color', not 8040ff"

# `quelva --pick` as a Wayland client: the portal's color on standard output.
picked=$("$QUELVA" --pick 2>"$TEST_TMP/pick.err") || fail "--pick: status $? ($(cat "$TEST_TMP/pick.err"))"
[ "$picked" = "#0080ff" ] || fail "--pick printed '$picked', not #0080ff"
echo PASS
