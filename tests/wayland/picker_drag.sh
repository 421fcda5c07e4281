#!/bin/bash
# Drags within the picker on Wayland: the preview dropped on a well gives the
# well its color; a well dropped on the preview makes its color the current one.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"

start_xvfb -screen 0 2048x1536x24
start_weston --shell=kiosk-shell.so --width=900 --height=600
"$FRAME" 1 "$TEST_TMP/expected.png" || fail "no headless frame"
read -r w h < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")
ox=$((WESTON_X + (900 - w) / 2))
oy=$((WESTON_Y + (600 - h) / 2))
run_bg "$QUELVA"
pid=$LAST_PID
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 15 || fail "the window did not show"

# drag X1 Y1 X2 Y2 : window points, the button held over a few steps.
drag()
{
	local i
	move_to $((ox + $1)) $((oy + $2))
	xdotool mousedown 1
	for ((i = 1; i <= 8; i++)); do
		move_to $((ox + $1 + ($3 - $1) * i / 8)) $((oy + $2 + ($4 - $2) * i / 8))
	done
	xdotool mouseup 1
}

click_at $((ox + 25)) $((oy + 21))
xdotool key --delay 40 ctrl+a 5 1 Return
wait_for_pixel $((ox + 355)) $((oy + 45)) 330000 5 || fail "typing 51 into the red field"
drag 355 45 110 110
# Points up and left of where the pointer ends, clear of the cursor.
wait_for_pixel $((ox + 106)) $((oy + 106)) 330000 5 || fail "the preview dropped on well 3"
drag 50 110 355 45
wait_for_pixel $((ox + 345)) $((oy + 40)) 000000 5 || fail "well 1 dropped on the preview"

# The compositor leaves the keyboard to nobody after a drag: a click gives it back.
click_at $((ox + 200)) $((oy + 4))
xdotool key ctrl+q
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
