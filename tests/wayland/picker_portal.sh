#!/bin/bash
# The screen pick on Wayland goes through the desktop portal: a portal of the
# test's own on a private session bus answers with a color, then a cancel;
# only the color changes the picker. Then with no portal on the bus a pick
# ends at once and leaves the picker as it was.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"
require_tools dbus-daemon
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; from gi.repository import Gio' 2>/dev/null || skip "no Gio for python3"

start_xvfb -screen 0 2048x1536x24
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$TEST_TMP/bus.pid") ||
	skip "no private session bus"
track_pid "$(cat "$TEST_TMP/bus.pid")"
export DBUS_SESSION_BUS_ADDRESS=$bus
LOG=$TEST_TMP/portal.out
"$PYTHON" "$SOURCE_DIR/tests/x11/peers/fake_portal.py" color:0.5,0.25,1.0 code:1 >"$LOG" \
	2>"$TEST_TMP/portal.err" &
portal=$!
track_pid "$portal"
wait_for_output "$LOG" ready 10 || fail "the fake portal never took its name"

start_weston --shell=kiosk-shell.so --width=900 --height=600
"$FRAME" 1 "$TEST_TMP/expected.png" || fail "no headless frame"
read -r w h < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")
ox=$((WESTON_X + (900 - w) / 2))
oy=$((WESTON_Y + (600 - h) / 2))
run_bg "$QUELVA"
pid=$LAST_PID
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 15 || fail "the window did not show"

xdotool key ctrl+p
wait_for_output "$LOG" "call 1 parent=" 10 || fail "no call to the portal"
wait_for_output "$LOG" "answered 1" 5 || fail "no answer"
wait_for_pixel $((ox + 355)) $((oy + 45)) 8040ff 5 || fail "the portal's color"
xdotool key ctrl+p
wait_for_output "$LOG" "answered 2" 10 || fail "no second call"
kill "$portal"
wait "$portal" 2>/dev/null
xdotool key ctrl+p ctrl+q
wait_for_exit "$pid" 10 || fail "after a pick with no portal, Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
settings=$("$PYTHON" "$SOURCE_DIR/tests/x11/peers/settings_file.py" read "$XDG_CONFIG_HOME/Quelva")
grep -qx "color=8040ffff" <<<"$settings" || fail "a cancelled pick changed the color: $settings"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
