#!/bin/bash
# Outputs that go away under a running picker, in weston's X11 backend, where
# closing an output's X window removes its global: the window on an output at
# scale 1 that goes takes the scale of the one left (2) and is drawn there;
# the program lets the output go and keeps running; when it ends, every
# object it made is destroyed before the connection closes.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools xdotool xwininfo

start_xvfb -screen 0 1600x1000x24
WESTON_INI=$TEST_TMP/weston.ini
printf '%s\n' '[output]' 'name=X1' 'scale=1' '[output]' 'name=X2' 'scale=2' >"$WESTON_INI"
start_weston --output-count=2 --width=500 --height=400

WAYLAND_DEBUG=client run_bg "$QUELVA"
pid=$LAST_PID
trace=$TEST_TMP/quelva.err
wait_for_output "$trace" '.*create_buffer\(new id wl_buffer@[0-9]+, 0, 401, 131, 1604, .*' 15 ||
	fail "not drawn at scale 1 on the first output"

# X1's window is the smaller: 500 x 400 at scale 1 against 1000 x 800.
first=''
for id in $(xdotool search --classname '^weston'); do
	[ "$(window_size "$id")" = "500 400" ] && first=$id
done
[ -n "$first" ] || fail "no X window of the first output"
name=$(grep -oE 'wl_registry@2\.global\(([0-9]+), "wl_output"' "$trace" | head -n 1 | grep -oE '[0-9]+,')
name=${name%,}
close_window "$first"
wait_for_output "$trace" ".*wl_registry@2\.global_remove\($name\)" 10 || fail "the output was not removed"
wait_for_output "$trace" '.*create_buffer\(new id wl_buffer@[0-9]+, 0, 802, 262, 3208, .*' 15 ||
	fail "not drawn at the scale of the output left: $(grep -E 'enter|leave|scale|global_remove' "$trace" | tail -n 8)"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the output"

kill "$pid"
wait_for_exit "$pid" 10 || fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$trace" || fail "protocol errors"

all_destroyed "$trace" || fail "objects left at the end"
echo PASS
