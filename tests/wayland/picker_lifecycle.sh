#!/bin/bash
# The picker's life on Wayland: a second launch asks the first to come
# forward and ends; a socket left by a killed instance is taken over; of two
# launches at once one stays; the compositor going away ends the program
# cleanly with its settings saved.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"
PYTHON=$(python_with struct) || exit

start_xvfb -screen 0 2048x1536x24
start_weston --shell=kiosk-shell.so --width=900 --height=600
"$FRAME" 1 "$TEST_TMP/expected.png" || fail "no headless frame"
read -r w h < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")
ox=$((WESTON_X + (900 - w) / 2))
oy=$((WESTON_Y + (600 - h) / 2))

# start_first : a first instance, once its window shows; its pid in FIRST.
start_first()
{
	run_bg "$QUELVA"
	FIRST=$LAST_PID
	wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 15 || fail "the window did not show ($1)"
}

start_first "a first launch"
"$QUELVA" >"$TEST_TMP/second.out" 2>&1 &
second=$!
wait_for_exit "$second" 10 || fail "a second launch stays"
[ "$EXIT_STATUS" = 0 ] || fail "a second launch ended with status $EXIT_STATUS"
kill -0 "$FIRST" 2>/dev/null || fail "a second launch ended the first"

# Killed without a chance to clean up: the next launch takes its place.
kill -KILL "$FIRST"
wait "$FIRST" 2>/dev/null
start_first "after a killed instance"
kill -KILL "$FIRST"
wait "$FIRST" 2>/dev/null

# Two at once: exactly one window, the other launch ends with 0.
"$QUELVA" >"$TEST_TMP/a.out" 2>&1 &
a=$!
"$QUELVA" >"$TEST_TMP/b.out" 2>&1 &
b=$!
track_pid "$a"
track_pid "$b"
for ((tries = 0; tries < 100; tries++)); do
	kill -0 "$a" 2>/dev/null && kill -0 "$b" 2>/dev/null || break
	sleep 0.1
done
if kill -0 "$a" 2>/dev/null; then stays=$a ended=$b; else stays=$b ended=$a; fi
wait_for_exit "$ended" 1 || fail "both launches at once stay"
[ "$EXIT_STATUS" = 0 ] || fail "the launch that lost ended with status $EXIT_STATUS"
kill -0 "$stays" 2>/dev/null || fail "neither of two launches at once stays"
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 15 || fail "the window of the launch that won"

# A change the settings must keep, then the compositor goes away.
click_at $((ox + 25)) $((oy + 46))
xdotool key --delay 40 ctrl+a 9 9 Return
wait_for_pixel $((ox + 355)) $((oy + 45)) 006300 5 || fail "typing 99 into the green field"
kill "$WESTON_PID"
wait_for_exit "$stays" 10 || fail "the program outlived its compositor"
[ "$EXIT_STATUS" = 0 ] || fail "without its compositor the program ended with status $EXIT_STATUS"
settings=$("$PYTHON" "$SOURCE_DIR/tests/x11/peers/settings_file.py" read "$XDG_CONFIG_HOME/Quelva")
grep -qx "color=006300ff" <<<"$settings" || fail "the saved color: $settings"
! grep -i "protocol error" "$TEST_TMP"/*.err "$TEST_TMP"/*.out || fail "protocol errors"
echo PASS
