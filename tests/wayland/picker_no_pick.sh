#!/bin/bash
# The picker as a native Wayland client where nothing can read the screen (weston, and no
# portal on the session bus): Ctrl+P says so in an alert instead of doing nothing, and
# Return dismisses it.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"
require_tools dbus-daemon

start_xvfb -screen 0 2048x1536x24
start_weston --shell=kiosk-shell.so --width=900 --height=600
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$TEST_TMP/bus.pid") ||
	skip "no private session bus"
track_pid "$(cat "$TEST_TMP/bus.pid")"
export DBUS_SESSION_BUS_ADDRESS=$bus
"$FRAME" 1 "$TEST_TMP/expected.png" || fail "no headless frame"
read -r w h < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")
ox=$((WESTON_X + (900 - w) / 2))
oy=$((WESTON_Y + (600 - h) / 2))

run_bg "$QUELVA"
pid=$LAST_PID
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 15 || fail "the window did not show"

# A click hands the keyboard to the picker; the cursor then leaves it, out of the pictures.
click_at $((ox + 300)) $((oy + h - 4))
move_to $((ox + w + 40)) "$oy"
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 5 || fail "the click changed the picker"
xdotool key --window "$WESTON_WINDOW" ctrl+p
for ((tries = 0; tries < 40; tries++)); do
	import -window root -crop "${w}x$h+$ox+$oy" +repage "$TEST_TMP/alert.png"
	same_image "$TEST_TMP/alert.png" "$TEST_TMP/expected.png" || break
	sleep 0.25
done
same_image "$TEST_TMP/alert.png" "$TEST_TMP/expected.png" && fail "Ctrl+P showed no alert"
xdotool key --window "$WESTON_WINDOW" Return
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 5 || fail "Return did not dismiss the alert"
kill -0 "$pid" 2>/dev/null || fail "the alert ended the program"
kill "$pid"
wait_for_exit "$pid" 10 || fail "SIGTERM did not end the program"
echo PASS
