#!/bin/bash
# Presenting: the first frame reaches the screen, a covered window comes back from the
# host's copy of its last frame, a moved window reports where its content went and keeps
# its pixels; through shared memory, with the server's MIT-SHM turned off, and on a 16-bit
# visual whose pixels need converting.

source "$(dirname "$0")/lib.sh"
DEMO=$PROGS_DIR/hostdemo
[ -x "$DEMO" ] && [ -x "$PROBE" ] || skip "the host test programs are not built"
require_tools xlogo

# Name, server options, the pad's color as the screen shows it (on 5-6-5 the blue 0x80
# comes back as 0x83).
setups=(
	shm "+extension MIT-SHM" 204080
	plain "-extension MIT-SHM" 204080
	depth16 "-screen 0 1024x768x16" 204083
)
for ((s = 0; s < ${#setups[@]}; s += 3)); do
	name=${setups[s]}
	pad=${setups[s + 2]}
	# shellcheck disable=SC2086 # the options are words
	start_xvfb ${setups[s + 1]}
	xdpyinfo -queryExtensions | grep -q MIT-SHM
	has_shm=$?
	[ "$name" = shm ] && [ "$has_shm" != 0 ] && skip "this Xvfb has no MIT-SHM"
	[ "$name" = plain ] && [ "$has_shm" = 0 ] && fail "MIT-SHM is still on"

	run_bg "$DEMO"
	pid=$LAST_PID
	out=$TEST_TMP/hostdemo.out
	main=$(wait_for_window "Kit d.*") || fail "no main window ($name)"
	# The pad at (0, 40)-(199, 99) of the window, the field's white inside its frame.
	wait_for_pixel 101 160 "$pad" 5 || fail "the pad's corner ($name)"
	wait_for_pixel 298 218 "$pad" 5 || fail "the pad's far corner ($name)"
	wait_for_pixel 150 138 ffffff 5 || fail "the field ($name)"

	# Another window over ours, then gone: the pixels come back without a redraw.
	run_bg xlogo -geometry 150x80+120+150
	cover=$LAST_PID
	wait_for_window xlogo 5 >/dev/null || fail "xlogo did not show"
	for ((tries = 0; tries < 50; tries++)); do
		[ "$(pixel_at 200 190)" != "$pad" ] && break
		sleep 0.1
	done
	[ "$(pixel_at 200 190)" != "$pad" ] || fail "xlogo does not cover the pad"
	kill "$cover"
	wait_for_pixel 200 190 "$pad" 5 || fail "the pad did not come back ($name)"
	wait_for_pixel 150 138 ffffff 5 || fail "the field did not come back ($name)"

	# Moved by someone else (as a window manager would): the window hears where it is.
	: >"$out"
	xdotool windowmove "$main" 400 300
	wait_for_output "$out" "moved 400 300" 5 || fail "no move report ($name)"
	wait_for_pixel 401 340 "$pad" 5 || fail "the pad after the move ($name)"

	close_window "$main"
	wait_for_exit "$pid" 10 || fail "the program did not end ($name)"
	[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS ($name)"
	expect_no_x_errors hostdemo
done
echo "host present: ok"
