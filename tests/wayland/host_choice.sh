#!/bin/bash
# Which host the program chooses by itself: the Wayland one when
# WAYLAND_DISPLAY names a compositor that answers, else the X11 one; BE_HOST
# forces either.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] || skip "the program is not built"

start_xvfb
start_sway
compositor=$WAYLAND_DISPLAY

# run_with HOST WAYLAND_DISPLAY [BE_HOST] : the program's window shows on HOST
# (x11 or wayland) and not on the other; it ends cleanly.
run_with()
{
	local x11_window
	WAYLAND_DISPLAY=$2 BE_HOST=${3:-} run_bg "$QUELVA"
	local pid=$LAST_PID
	if [ "$1" = wayland ]; then
		wait_for_sway_window Quelva 15 >/dev/null || fail "no window under sway for '$2' '${3:-}'"
		x11_window=$(xdotool search --name '^Quelva$' 2>/dev/null)
		[ -z "$x11_window" ] || fail "an X window as well for '$2' '${3:-}'"
	else
		wait_for_window Quelva 15 >/dev/null || fail "no X window for '$2' '${3:-}'"
		[ -z "$(sway_window Quelva)" ] || fail "a window under sway as well for '$2' '${3:-}'"
	fi
	kill "$pid"
	wait_for_exit "$pid" 10 || fail "the program did not end for '$2' '${3:-}'"
	[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS for '$2' '${3:-}'"
}

run_with wayland "$compositor"
run_with x11 "$compositor" x11
run_with x11 no-compositor-here
run_with x11 ""
run_with wayland "$compositor" wayland
# Asked for and not there: a message and status 1, no window anywhere.
WAYLAND_DISPLAY=no-compositor-here BE_HOST=wayland "$QUELVA" >"$TEST_TMP/none.out" 2>&1
status=$?
[ "$status" = 1 ] && grep -q 'no Wayland compositor answers' "$TEST_TMP/none.out" ||
	fail "BE_HOST=wayland without a compositor: status $status, $(cat "$TEST_TMP/none.out")"
echo PASS
