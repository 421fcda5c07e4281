#!/bin/bash
# Under a window manager (openbox): the content area lands where it was asked for, moves
# are reported as the content's origin inside the frame, and a second launch brings the
# first window forward with the keyboard.

source "$(dirname "$0")/lib.sh"
DEMO=$PROGS_DIR/hostdemo
[ -x "$DEMO" ] && [ -x "$PROBE" ] || skip "the host test programs are not built"
require_tools openbox xlogo
start_xvfb
start_openbox

cp "$DEMO" "$TEST_TMP/hostdemo"
"$BUILD_DIR/tools/make_resources" attach "$TEST_TMP/hostdemo" \
	"$SOURCE_DIR/resources/icon-large.txt" "$SOURCE_DIR/resources/icon-mini.txt" ||
	fail "could not attach the resources"

run_bg "$TEST_TMP/hostdemo"
pid=$LAST_PID
out=$TEST_TMP/hostdemo.out
main=$(wait_for_window "Kit d.*") || fail "no main window"
wait_for_output "$out" "active 1" 5 || fail "the window manager's focus did not activate the window"
# Reparented into a frame, the content still starts at the requested point.
[ "$(window_origin "$main")" = "100 120" ] || fail "the content is at $(window_origin "$main")"

: >"$out"
xdotool windowmove "$main" 300 250
for ((tries = 0; tries < 50; tries++)); do
	read -r x y < <(window_origin "$main")
	grep -qx "moved $x $y" "$out" && break
	sleep 0.1
done
grep -qx "moved $x $y" "$out" || fail "content at $x $y, the window heard: $(cat "$out")"
wait_for_pixel $((x + 50)) $((y + 70)) 204080 5 || fail "the pad after the move"

# Another program takes the keyboard; a second launch gives it back to the first window.
run_bg xlogo -geometry 300x200+250+200
logo=$(wait_for_window xlogo) || fail "no xlogo"
xdotool windowactivate --sync "$logo" 2>/dev/null
wait_for_output "$out" "active 0" 5 || fail "xlogo did not take the focus"
: >"$out"
run_bg "$TEST_TMP/hostdemo"
wait_for_exit "$LAST_PID" 10 || fail "the second launch did not end"
[ "$EXIT_STATUS" = 0 ] || fail "the second launch ended with status $EXIT_STATUS"
wait_for_output "$out" "active 1" 5 || fail "the first window was not activated"
[ "$(xdotool getwindowfocus)" = "$main" ] || fail "the focus is on $(xdotool getwindowfocus)"
wait_for_pixel $((x + 100)) $((y + 70)) 204080 5 || fail "the first window was not raised"

close_window "$main"
wait_for_exit "$pid" 10 || fail "the program did not end after the close box"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"
expect_no_x_errors hostdemo
echo "host wm: ok"
