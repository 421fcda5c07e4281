#!/bin/bash
# The drag image under the pointer while the preview is dragged over the empty
# output, at scale 1 and 2: 20 x 20 units of the color with its point (9, 9)
# at the pointer; the drop then lands on the well under the pointer, its
# point counted in units.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"

for s in 1 2; do
	start_xvfb -screen 0 2048x1536x24
	start_weston --shell=kiosk-shell.so --scale="$s" --width=900 --height=600
	"$FRAME" "$s" "$TEST_TMP/expected.png" || fail "no headless frame at scale $s"
	read -r w h < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")
	# shellcheck disable=SC2017 # whole units first, then back to pixels
	ox=$((WESTON_X + (900 - w / s) / 2 * s))
	# shellcheck disable=SC2017
	oy=$((WESTON_Y + (600 - h / s) / 2 * s))
	run_bg "$QUELVA"
	pid=$LAST_PID
	wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 15 || fail "the window did not show at scale $s"

	# A click on the red slider gives the preview a color the output has not.
	click_at $((ox + 150 * s)) $((oy + 20 * s))
	color=000000
	for ((i = 0; i < 50 && color == 000000; i++)); do
		sleep 0.1
		color=$(pixel_at $((ox + 355 * s)) $((oy + 45 * s)))
	done
	[ "$color" != 000000 ] || fail "the red slider did not take the click at scale $s"

	# Pressed on the preview, held over the black output below the window.
	move_to $((ox + 355 * s)) $((oy + 45 * s))
	xdotool mousedown 1
	x=$((ox + 300 * s))
	y=$((oy + h + 60 * s))
	for ((i = 1; i <= 8; i++)); do
		move_to $((ox + 355 * s + (x - ox - 355 * s) * i / 8)) $((oy + 45 * s + (y - oy - 45 * s) * i / 8))
	done
	left=$((x - 9 * s)) top=$((y - 9 * s))
	right=$((left + 20 * s - 1)) bottom=$((top + 20 * s - 1))
	wait_for_pixel "$left" "$top" "$color" 5 || fail "no drag image at the pointer at scale $s"
	# Its corners clear of the cursor, and the output just outside them.
	for point in "$right $top $color" "$left $bottom $color" \
		"$((left - 1)) $top 000000" "$left $((top - 1)) 000000" \
		"$((right + 1)) $top 000000" "$left $((bottom + 1)) 000000"; do
		read -r px py want <<<"$point"
		[ "$(pixel_at "$px" "$py")" = "$want" ] ||
			fail "at scale $s, ($((px - x)), $((py - y))) from the pointer is $(pixel_at "$px" "$py"), not $want"
	done
	# Well 3 is (100, 100)-(120, 120) in units of the window; the point taken
	# in pixels at scale 2 would miss every well.
	move_to $((ox + 110 * s)) $((oy + 110 * s))
	# Let go only once the compositor has the pointer there: the image has followed it.
	wait_for_pixel $((ox + 101 * s)) $((oy + 101 * s)) "$color" 5 ||
		fail "the drag image did not follow the pointer onto well 3 at scale $s"
	xdotool mouseup 1
	wait_for_pixel $((ox + 106 * s)) $((oy + 106 * s)) "$color" 5 || fail "no drop on well 3 at scale $s"
	kill "$pid"
	wait_for_exit "$pid" 10 || fail "the program did not end at scale $s"
	! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors at scale $s"
	kill "$WESTON_PID"
done
echo PASS
