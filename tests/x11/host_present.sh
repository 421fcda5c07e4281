#!/bin/bash
# Presenting: the first frame reaches the screen, a covered window comes back from the
# host's copy of its last frame, a moved window reports where its content went and keeps
# its pixels; once through shared memory and once with the server's MIT-SHM turned off.

source "$(dirname "$0")/lib.sh"
DEMO=$PROGS_DIR/hostdemo
[ -x "$DEMO" ] && [ -x "$PROBE" ] || skip "the host test programs are not built"
require_tools xlogo

for extension in +extension -extension; do
	start_xvfb "$extension" MIT-SHM
	xdpyinfo -queryExtensions | grep -q MIT-SHM
	has_shm=$?
	[ "$extension" = +extension ] && [ "$has_shm" != 0 ] && skip "this Xvfb has no MIT-SHM"
	[ "$extension" = -extension ] && [ "$has_shm" = 0 ] && fail "MIT-SHM is still on"

	run_bg "$DEMO"
	pid=$LAST_PID
	out=$TEST_TMP/hostdemo.out
	main=$(wait_for_window "Kit d.*") || fail "no main window ($extension MIT-SHM)"
	# The pad at (0, 40)-(199, 99) of the window, the field's white inside its frame.
	wait_for_pixel 101 160 204080 5 || fail "the pad's corner ($extension MIT-SHM)"
	wait_for_pixel 298 218 204080 5 || fail "the pad's far corner ($extension MIT-SHM)"
	wait_for_pixel 150 138 ffffff 5 || fail "the field ($extension MIT-SHM)"

	# Another window over ours, then gone: the pixels come back without a redraw.
	run_bg xlogo -geometry 150x80+120+150
	cover=$LAST_PID
	wait_for_window xlogo 5 >/dev/null || fail "xlogo did not show"
	for ((tries = 0; tries < 50; tries++)); do
		[ "$(pixel_at 200 190)" != 204080 ] && break
		sleep 0.1
	done
	[ "$(pixel_at 200 190)" != 204080 ] || fail "xlogo does not cover the pad"
	kill "$cover"
	wait_for_pixel 200 190 204080 5 || fail "the pad did not come back ($extension MIT-SHM)"
	wait_for_pixel 150 138 ffffff 5 || fail "the field did not come back ($extension MIT-SHM)"

	# Moved by someone else (as a window manager would): the window hears where it is.
	: >"$out"
	xdotool windowmove "$main" 400 300
	wait_for_output "$out" "moved 400 300" 5 || fail "no move report ($extension MIT-SHM)"
	wait_for_pixel 401 340 204080 5 || fail "the pad after the move ($extension MIT-SHM)"

	close_window "$main"
	wait_for_exit "$pid" 10 || fail "the program did not end ($extension MIT-SHM)"
	[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS ($extension MIT-SHM)"
done
echo "host present: ok"
