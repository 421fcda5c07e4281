#!/bin/bash
# The picker as a native Wayland client shows exactly the in-memory host's
# frame, at scale 1 and on an output of scale 2; Ctrl+Q through the
# compositor's keyboard ends it cleanly.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"

for scale in 1 2; do
	start_xvfb -screen 0 2048x1536x24
	# The kiosk shell centres each toplevel on the output: the position is known.
	# The output's size is in units, its X window in device pixels.
	start_weston --shell=kiosk-shell.so --scale="$scale" --width=900 --height=600
	"$FRAME" "$scale" "$TEST_TMP/expected.png" || fail "no headless frame at scale $scale"
	read -r w h < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")
	# shellcheck disable=SC2017 # whole units first, then back to pixels
	x=$((WESTON_X + (900 - w / scale) / 2 * scale))
	# shellcheck disable=SC2017
	y=$((WESTON_Y + (600 - h / scale) / 2 * scale))

	run_bg "$QUELVA"
	pid=$LAST_PID
	wait_for_image "$x" "$y" "$TEST_TMP/expected.png" 15 || fail "the window's pixels at scale $scale"
	xdotool key --window "$WESTON_WINDOW" ctrl+q
	wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program at scale $scale"
	[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS at scale $scale"
	! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors at scale $scale"
	kill "$WESTON_PID"
done
echo PASS
