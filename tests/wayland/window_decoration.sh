#!/bin/bash
# The kit's own title bar where the compositor draws none (weston's desktop
# shell): the content under it shows the in-memory host's frame; the bar shows
# the window's title centred; dragging the bar moves the window through the
# compositor; a secondary click asks the compositor for its window menu; the
# close box ends the program as the close box of a window manager does.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"
PYTHON=$(python_with struct) || exit

start_xvfb -screen 0 2048x1536x24
start_weston --width=900 --height=600
"$FRAME" 1 "$TEST_TMP/expected.png" || fail "no headless frame"
read -r w _ < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")

# find_window : BX BY, the bar's left-top on the X screen, once it shows.
find_window()
{
	local tries found
	for ((tries = 0; tries < 40; tries++)); do
		import -window root -crop "900x600+$WESTON_X+$WESTON_Y" +repage -depth 8 "$TEST_TMP/shot.ppm"
		if found=$("$PYTHON" "$(dirname "$0")/peers/find_bar.py" "$TEST_TMP/shot.ppm" "$w"); then
			read -r BX BY <<<"$found"
			BX=$((BX + WESTON_X))
			BY=$((BY + WESTON_Y - 4))
			return 0
		fi
		sleep 0.25
	done
	fail "no title bar of ours on the output ($1)"
}

# The client's requests are logged, so the window menu's can be seen asked for.
WAYLAND_DEBUG=client run_bg "$QUELVA"
pid=$LAST_PID
find_window "at start"
wait_for_image "$BX" $((BY + 22)) "$TEST_TMP/expected.png" 5 || fail "the content under the bar"
# "Quelva", some 40 pixels of dark text about the bar's centre and nothing else on the bar.
import -window root -depth 8 "ppm:$TEST_TMP/bar.ppm"
read -r title left right < <("$PYTHON" "$SOURCE_DIR/tests/x11/peers/ink.py" "$TEST_TMP/bar.ppm" \
	$((BX + w / 2 - 30)) $((BY + 4)) 60 16 $((BX + 22)) $((BY + 4)) $((w / 2 - 52)) 16 \
	$((BX + w / 2 + 30)) $((BY + 4)) $((w / 2 - 52)) 16)
((title > 60 && left == 0 && right == 0)) ||
	fail "the bar's title: $title dark pixels in the middle, $left left of it, $right right of it"

# Dragged by its bar: the compositor moves it. It starts the move when our
# request reaches it, a moment after the press, so the pointer goes in steps
# and the window may miss the first of them.
move_to $((BX + 100)) $((BY + 10))
xdotool mousedown 1
for ((step = 1; step <= 10; step++)); do
	move_to $((BX + 100 - step * 10)) $((BY + 10 - step * 8))
done
xdotool mouseup 1
move_to $((WESTON_X + 890)) $((WESTON_Y + 590)) # the cursor off the window
old_x=$BX old_y=$BY
find_window "after the drag"
dx=$((BX - old_x)) dy=$((BY - old_y))
((dx <= -80 && dx >= -100 && dy <= -64 && dy >= -80)) ||
	fail "dragging the bar by (-100, -80) moved the window by ($dx, $dy)"
wait_for_image "$BX" $((BY + 22)) "$TEST_TMP/expected.png" 5 || fail "the content after the move"

# A secondary click on the bar: the request for the compositor's window menu, at the
# pointer, relative to the content (the bar is 22 units above it).
move_to $((BX + 60)) $((BY + 10))
xdotool click 3
wait_for_line "$TEST_TMP/quelva.err" 'xdg_toplevel@[0-9]+\.show_window_menu\(wl_seat@[0-9]+, [0-9]+, 60, -12\)' 5 ||
	fail "no window menu asked for: $(grep -m 3 show_window_menu "$TEST_TMP/quelva.err")"
xdotool key Escape

# The close box, 4 units in from the bar's right and top, 14 wide.
click_at $((BX + w - 11)) $((BY + 11))
wait_for_exit "$pid" 10 || fail "the close box did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
