#!/bin/bash
# The context menu and an alert on Wayland: the menu opens at the pointer as a
# popup that holds the seat; Escape, a click elsewhere in the picker and a
# chosen item each close it; About opens an alert over the picker that
# Return dismisses; the picker then shows its own pixels again.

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

# Right-clicked near the picker's bottom edge, the menu reaches below the
# window, where the output is black without it.
mx=$((ox + 150))
my=$((oy + h - 35))
below=$((oy + h + 60))
open_menu()
{
	click_at "$mx" "$my" 3
	wait_for_pixel $((mx + 50)) "$below" d8d8d8 5 || fail "the menu did not open ($1)"
}
expect_closed()
{
	wait_for_pixel $((mx + 50)) "$below" 000000 5 || fail "$1 left the menu open"
}

open_menu Escape
xdotool key Escape
expect_closed Escape

open_menu "a click elsewhere"
click_at $((ox + 350)) $((oy + 20))
expect_closed "a click in the picker outside the menu"

# About is the second item from the bottom: Up twice from the top wraps there.
open_menu About
xdotool key --delay 40 Up Up Return
expect_closed "choosing About"
for ((tries = 0; tries < 40; tries++)); do
	import -window root -crop "${w}x$h+$ox+$oy" +repage "$TEST_TMP/alert.png"
	same_image "$TEST_TMP/alert.png" "$TEST_TMP/expected.png" || break
	sleep 0.25
done
same_image "$TEST_TMP/alert.png" "$TEST_TMP/expected.png" && fail "no alert over the picker"
xdotool key Return
move_to $((ox + w + 40)) "$oy" # the cursor off the picker
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 5 || fail "Return did not dismiss the alert"
kill -0 "$pid" 2>/dev/null || fail "dismissing the alert ended the program"
# weston's kiosk shell hands the keyboard to nobody when an alert goes: a
# click gives it back, as it would at a desk.
click_at $((ox + 300)) $((oy + h - 4))

xdotool key ctrl+q
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
