#!/bin/bash
# The host's life: no display means a message and status 1; a pop-up holds the pointer
# and the keyboard only while shown; an alert goes with Enter; an idle program uses no
# CPU; a server that goes away ends the program instead of hanging it.

source "$(dirname "$0")/lib.sh"
DEMO=$PROGS_DIR/hostdemo
[ -x "$DEMO" ] && [ -x "$PROBE" ] || skip "the host test programs are not built"

DISPLAY=:999 run_bg "$DEMO"
wait_for_exit "$LAST_PID" 10 || fail "no display: the program did not end"
[ "$EXIT_STATUS" = 1 ] || fail "no display: status $EXIT_STATUS, not 1"
grep -q "cannot open display" "$TEST_TMP/hostdemo.err" ||
	fail "no display: stderr says '$(cat "$TEST_TMP/hostdemo.err")'"

start_xvfb
xvfb_pid=${_x11_pids[-1]}
run_bg "$DEMO" --alert
pid=$LAST_PID
out=$TEST_TMP/hostdemo.out
wait_for_window "Kit d.*" >/dev/null || fail "no main window"
alert=$(wait_for_window Note) || fail "no alert"
move_to 600 600
xdotool key Return
wait_for_gone "$alert" 5 || fail "Enter did not dismiss the alert"
kill -0 "$pid" 2>/dev/null || fail "dismissing the alert ended the program"

# The pop-up menu grabs; Escape closes it and lets go.
[ "$("$PROBE" grabs)" = "pointer free keyboard free" ] || fail "grabs before the menu: $("$PROBE" grabs)"
move_to 200 180
xdotool mousedown 3
sleep 0.2
xdotool mouseup 3
menu=$(wait_for_window menu 5) || fail "no menu"
[ "$(prop "$menu" WM_CLASS)" = '"hostdemo", "Hostdemo"' ] || fail "the menu's class"
xwininfo -id "$menu" | grep -q "Override Redirect State: yes" || fail "the menu is managed"
[ "$("$PROBE" grabs)" = "pointer held keyboard held" ] || fail "grabs with the menu: $("$PROBE" grabs)"
xdotool key Escape
wait_for_gone "$menu" 5 || fail "Escape did not close the menu"
for ((tries = 0; tries < 20; tries++)); do
	[ "$("$PROBE" grabs)" = "pointer free keyboard free" ] && break
	sleep 0.1
done
[ "$("$PROBE" grabs)" = "pointer free keyboard free" ] || fail "grabs after the menu: $("$PROBE" grabs)"

# Idle: no ticks to speak of in two seconds (a polling loop would take hundreds).
cpu_ticks()
{
	awk '{print $14 + $15}' "/proc/$1/stat"
}
sleep 0.5
before=$(cpu_ticks "$pid")
sleep 2
after=$(cpu_ticks "$pid")
[ $((after - before)) -le 5 ] || fail "idle, the program used $((after - before)) ticks in 2 s"

# The server goes away: the program quits on its own.
kill "$xvfb_pid"
wait_for_exit "$pid" 10 || fail "the program outlived its X server"
wait_for_output "$out" quit 1 || fail "the windows were not asked to quit"
[ "$EXIT_STATUS" = 0 ] || fail "without its server the program ended with status $EXIT_STATUS"
echo "host lifecycle: ok"
