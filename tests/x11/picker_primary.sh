#!/bin/bash
# The primary selection with a GTK entry: text selected in a field is pasted by a middle
# click in GTK, text selected in GTK by a middle click in a field (a whole color as a
# color), and a PRIMARY owner that never answers holds nothing up.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"
start_xvfb
use_fresh_home
peer_env
start_picker
"$PYTHON" "$PEERS_DIR/gtk_peer.py" entry 100 400 >"$TEST_TMP/entry.out" 2>"$TEST_TMP/entry.err" &
track_pid $!
ENTRY_WINDOW=$(wait_for_window "gtk entry" 10) || fail "the GTK entry did not show: $(cat "$TEST_TMP/entry.err")"
wait_for_line "$TEST_TMP/entry.out" '^ready$' 10 || fail "the GTK entry is not ready"

# A double click on the red field's 128 makes it PRIMARY; a middle click in GTK pastes it.
click_in_picker 180 20
expect_pixels 5 "press on the red slider" 355 45 800000
previous=$("$PROBE" owner PRIMARY)
xdotool mousemove $(at 20 21) click --repeat 2 --delay 80 1
"$PROBE" wait-owner PRIMARY "$previous" || fail "a double click in a field took no PRIMARY"
[ "$("$PROBE" clip-get PRIMARY)" = 128 ] || fail "PRIMARY holds '$("$PROBE" clip-get PRIMARY)'"
xdotool mousemove 200 420 click 2
wait_for_line "$TEST_TMP/entry.out" '^text 128$' 10 ||
	fail "a middle click in GTK pasted: $(cat "$TEST_TMP/entry.out")"

# GTK's selection, middle-clicked into the green field: a whole color is the color.
# With no window manager, the keyboard goes where it is sent.
xdotool windowfocus --sync "$ENTRY_WINDOW"
xdotool key --delay 40 ctrl+a
xdotool type --delay 40 '#3366cc'
wait_for_line "$TEST_TMP/entry.out" "^text #3366cc$" 10 || fail "typing in GTK: $(cat "$TEST_TMP/entry.out")"
previous=$("$PROBE" owner PRIMARY)
xdotool key --delay 40 ctrl+a
"$PROBE" wait-owner PRIMARY "$previous" || fail "selecting in GTK took no PRIMARY"
move_to $(at 25 46)
xdotool click 2
expect_pixels 5 "GTK's #3366cc middle-clicked into the green field" 355 45 3366cc
expect_fields 51 102 204

# An owner that never answers: the window goes on with the mouse meanwhile.
previous=$("$PROBE" owner PRIMARY)
"$PROBE" clip-mute PRIMARY &
track_pid $!
"$PROBE" wait-owner PRIMARY "$previous" || fail "the mute owner did not take PRIMARY"
move_to $(at 25 66)
xdotool click 2
click_in_picker 102 20
expect_pixels 5 "a click on the red slider while a middle click waits" 355 45 3266cc
kill -0 "$PICKER_PID" 2>/dev/null || fail "the picker ended"

quit_picker
echo "picker primary: ok"
