#!/usr/bin/env bash
# Picking through the desktop portal on a Wayland session: a portal of the test's own on a
# private session bus answers PickColor with a color, a cancel, malformed results or never;
# only the color changes anything, a failure says so in an alert, Escape in the window gives
# a silent request up, a call never returned gives the alert and no X grab, and only with no
# portal on the bus at all does the pick fall back to the X screen. `quelva --pick` goes the
# same way.
# shellcheck source=tests/x11/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/x11/peers/picker.bash
source "$(dirname "$0")/peers/picker.bash"
# shellcheck source=tests/x11/peers/pick.bash
source "$(dirname "$0")/peers/pick.bash"

require_picker
require_tools dbus-daemon
PYTHON=$(python_with gi)
"$PYTHON" -c 'import gi; from gi.repository import Gio' 2>/dev/null || skip "no Gio for python3"

start_xvfb
use_fresh_home
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$TEST_TMP/bus.pid") ||
	skip "no private session bus"
track_pid "$(cat "$TEST_TMP/bus.pid")"
export DBUS_SESSION_BUS_ADDRESS=$bus
# The picker only asks whether the session is a Wayland one; nothing listens here.
export WAYLAND_DISPLAY=quelva-test-no-compositor

LOG=$TEST_TMP/portal.out
"$PYTHON" "$PEERS_DIR/fake_portal.py" color:0.5,0.25,1.0 code:1 code:2 string short range nan \
	missing silent mute color:0.2,0.4,0.6 color:1.0,0.5,0.0 code:1 code:2 color:0.0,0.6,1.0 \
	>"$LOG" 2>"$TEST_TMP/portal.err" &
portal=$!
track_pid $portal
wait_for_output "$LOG" ready 10 || fail "the fake portal never took its name"

start_picker
parent=$(printf 'x11:%x' "$PICKER_WIN")

# pick N : Ctrl+P, and the portal's call number N from our window.
pick()
{
	key_in_picker ctrl+p
	wait_for_output "$LOG" "call $1 parent=$parent" 10 || fail "no call $1 from our window"
}

# expect_pick_alert WHAT : the alert of a pick that could not go on shows; it is closed.
expect_pick_alert()
{
	local alert
	alert=$(wait_for_window "Pick from Screen" 10) || fail "no alert after $1"
	close_window "$alert"
	wait_for_gone "$alert" 5 || fail "the alert after $1 stayed"
}

pick 1
wait_for_output "$LOG" "answered 1" 5 || fail "no answer 1"
expect_pixels 5 "the portal's color" 355 45 8040ff
# A cancel changes nothing; another failure and each malformed color give the alert and
# change nothing else. Each next call shows the pick before it had ended.
pick 2
wait_for_output "$LOG" "answered 2" 5 || fail "no answer 2"
for n in 3 4 5 6 7 8; do
	pick "$n"
	wait_for_output "$LOG" "answered $n" 5 || fail "no answer $n"
	expect_pick_alert "answer $n"
done
# A portal that never answers: Escape in our window closes the request.
pick 9
key_in_picker Escape
wait_for_output "$LOG" "closed 9" 5 || fail "Escape did not close the silent request"
# A portal that takes the call and never returns it: after 5 s an alert, and no grab of
# the X screen in its place.
pick 10
expect_pick_alert "the unanswered call"
expect_grabs "pointer free keyboard free"
expect_pixels 5 "the color after the failed answers" 355 45 8040ff
expect_fields 128 64 255
pick 11
wait_for_output "$LOG" "answered 11" 5 || fail "no answer 11"
expect_pixels 5 "the color after the portal's failures" 355 45 336699
expect_fields 51 102 153

# `quelva --pick` through the portal, with no window to name: a color is printed, a cancel
# exits 1, a failure exits 2 with one line saying why.
for answer in "12 0 #ff8000" "13 1 " "14 2 "; do
	read -r n status printed <<<"$answer"
	"$QUELVA" --pick >"$TEST_TMP/pick.out" 2>"$TEST_TMP/pick.err" &
	track_pid $!
	picker=$!
	wait_for_output "$LOG" "call $n parent=" 10 || fail "no call $n from --pick"
	wait_for_exit "$picker" 10 || fail "--pick did not end after answer $n"
	[ "$EXIT_STATUS" = "$status" ] || fail "--pick: status $EXIT_STATUS after answer $n"
	[ "$(cat "$TEST_TMP/pick.out")" = "$printed" ] ||
		fail "--pick printed '$(cat "$TEST_TMP/pick.out")' after answer $n"
	[ "$(wc -l <"$TEST_TMP/pick.err")" = $((status / 2)) ] ||
		fail "--pick after answer $n: $(cat "$TEST_TMP/pick.err")"
done
expect_fields 51 102 153
# The ends of the range are colors too: a channel of 0.0 beside one of 1.0.
pick 15
wait_for_output "$LOG" "answered 15" 5 || fail "no answer 15"
expect_pixels 5 "a portal color with a 0.0 channel" 355 45 0099ff

# No portal on the bus: the pick is the X screen's own.
kill "$portal"
wait "$portal" 2>/dev/null
key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
xdotool key Escape
expect_grabs "pointer free keyboard free"
expect_pixels 5 "the color after the X pick was given up" 355 45 0099ff
expect_no_x_errors quelva
quit_picker
exit 0
