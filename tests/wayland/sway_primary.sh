#!/bin/bash
# The primary selection under sway with a native GTK entry: the red field's text,
# selected with a double click, pasted by a middle click in GTK; GTK's selection pasted
# by a middle click in the green field, where a whole color is taken as the color.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] || skip "the program is not built"
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"

start_sway
run_bg "$QUELVA"
pid=$LAST_PID
wait_for_sway_window Quelva 15 >/dev/null || fail "no window"
GDK_BACKEND=wayland NO_AT_BRIDGE=1 "$PYTHON" "$SOURCE_DIR/tests/x11/peers/gtk_peer.py" entry 0 0 \
	>"$TEST_TMP/entry.out" 2>"$TEST_TMP/entry.err" &
track_pid $!
wait_for_output "$TEST_TMP/entry.out" ready 15 || fail "no GTK entry: $(cat "$TEST_TMP/entry.err")"
wait_for_sway_window gtk_peer.py 15 >/dev/null || fail "no GTK window"
# Both float, one over the other: GTK goes below the picker.
swaymsg -q '[app_id="gtk_peer.py"]' move position 100 600
read -r ex ey ew eh _ _ < <(wait_for_sway_window gtk_peer.py 15) || fail "no GTK window"
read -r x y _ _ _ _ < <(wait_for_sway_window Quelva 15) || fail "no window beside GTK"

# middle_click X Y
middle_click()
{
	sway_pointer "$1" "$2"
	swaymsg -q seat - cursor press button2
	swaymsg -q seat - cursor release button2
}

preview()
{
	wait_for_grim_pixel $((x + 355)) $((y + 45)) "$1" 15 || fail "the preview after $2"
}

sway_click $((x + 50 + 2 + 100)) $((y + 15))
preview 640000 "a click at red 100"
sway_click $((x + 20)) $((y + 21))
sway_click $((x + 20)) $((y + 21))
middle_click $((ex + ew / 2)) $((ey + eh / 2))
wait_for_output "$TEST_TMP/entry.out" "text 100" 10 ||
	fail "a middle click in GTK after a double click on 100: $(cat "$TEST_TMP/entry.out")"

# The word GTK selects with a double click is a color with or without its #.
sway_click $((ex + ew - 10)) $((ey + eh / 2))
wtype ' #3366cc'
wait_for_output "$TEST_TMP/entry.out" "text 100 #3366cc" 10 || fail "typing in GTK: $(cat "$TEST_TMP/entry.out")"
sway_click $((ex + 70)) $((ey + eh / 2))
sway_click $((ex + 70)) $((ey + eh / 2))
middle_click $((x + 25)) $((y + 46))
preview 3366cc "GTK's #3366cc middle-clicked into the green field"

sway_click $((x + 300)) $((y + 90))
wtype -M ctrl q -m ctrl
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
