#!/bin/bash
# The picker's input under sway (wlroots), through the seat sway drives: a
# click on a slider, a slider dragged beyond the window, typing into a field;
# a second launch brings the first window forward from behind another
# program's (xdg-activation) and ends; Ctrl+Q ends the program.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools convert weston-flower
PYTHON=$(python_with socket struct) || exit

start_sway 'focus_on_window_activation focus'
run_bg "$QUELVA"
pid=$LAST_PID
read -r x y _ _ _ _ < <(wait_for_sway_window Quelva 15) || fail "no window"

# preview RRGGBB LABEL : the preview shows the color.
preview()
{
	# A generous bound: a sanitizer build in a full parallel run is many times slower.
	wait_for_grim_pixel $((x + 355)) $((y + 45)) "$1" 15 || fail "the preview after $2"
}

preview 000000 "the start"
sway_click $((x + 50 + 2 + 100)) $((y + 15))
preview 640000 "a click at red 100"

# Pressed near the green slider's start, dragged and released far to the right of the
# window, through wayvnc's pointer (swaymsg's pointer sends no motion while a
# button is held): the value follows the pointer.
vnc()
{
	"$PYTHON" "$(dirname "$0")/peers/vnc_pointer.py" "$TEST_TMP/vnc.sock" "$@" ||
		fail "no pointer events through wayvnc"
}
vnc $((x + 60)),$((y + 45)),0 $((x + 60)),$((y + 45)),1 $((x + 300)),$((y + 45)),1 \
	$((x + 401 + 150)),$((y + 45)),1 $((x + 401 + 150)),$((y + 45)),0
preview 64ff00 "a drag beyond the window"

sway_click $((x + 25)) $((y + 70))
wtype -M ctrl a -m ctrl
wtype 51
wtype -k Return
preview 64ff33 "typing 51 into the blue field"

# Another program's window takes the keyboard; a second launch hands it back.
run_bg weston-flower
other=$LAST_PID
for ((tries = 0; tries < 100; tries++)); do
	read -r _ _ _ _ focused _ < <(sway_window Quelva)
	[ "$focused" = 0 ] && break
	sleep 0.1
done
[ "$focused" = 0 ] || fail "the other window did not take the focus: $(cat "$TEST_TMP/weston-flower.err")"
"$QUELVA" >"$TEST_TMP/second.out" 2>&1 &
second=$!
wait_for_exit "$second" 10 || fail "a second launch stays"
[ "$EXIT_STATUS" = 0 ] || fail "a second launch ended with status $EXIT_STATUS"
for ((tries = 0; tries < 100; tries++)); do
	read -r _ _ _ _ focused _ < <(sway_window Quelva)
	[ "$focused" = 1 ] && break
	sleep 0.1
done
[ "$focused" = 1 ] || fail "a second launch did not bring the window forward"
kill "$other"
wait "$other" 2>/dev/null

wtype -M ctrl q -m ctrl
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
