#!/bin/bash
# Drag and drop with GTK and Qt programs under a window manager (openbox), where every
# top-level window sits inside a frame the manager made: the picker must find the peers'
# windows through the frames, and the peers the picker's. The manager's close ends it.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
require_tools openbox xlogo
PYTHON=$(python_with gi PyQt5.QtWidgets) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"
start_xvfb
use_fresh_home
peer_env
start_openbox

# start_peer NAME TOOLKIT TITLE ARGS... : a peer with its output in $TEST_TMP/NAME.out;
# PEER_X, PEER_Y are its content's screen origin once the manager has placed it.
start_peer()
{
	local name=$1 program=$PEERS_DIR/$2_peer.py title=$3 id
	shift 3
	"$PYTHON" "$program" "$@" >"$TEST_TMP/$name.out" 2>"$TEST_TMP/$name.err" &
	track_pid $!
	wait_for_line "$TEST_TMP/$name.out" '^ready$' 10 || fail "the $name is not ready: $(cat "$TEST_TMP/$name.err")"
	id=$(wait_for_window "$title" 10) || fail "the $name showed no window"
	# The manager frames and places the window: wait until it stays put.
	local now before='' tries
	for ((tries = 0; tries < 50; tries++)); do
		now=$(window_origin "$id")
		[ "$now" = "$before" ] && break
		before=$now
		sleep 0.1
	done
	read -r PEER_X PEER_Y <<<"$now"
}

# drop_line FILE SEEN PATTERN WHAT : a line past the first SEEN lines matches PATTERN.
drop_line()
{
	wait_for_new_line "$1" "$2" "$3" 10 || fail "$4: $(tail -n +$(($2 + 1)) "$1")"
}

start_picker
expect_pixels 5 "the first frame inside openbox's frame" 355 45 000000 152 20 640000
click_in_picker 103 20
click_in_picker 255 45
click_in_picker 154 70
expect_pixels 5 "color set with the sliders" 355 45 33cb66

# Out, to GTK: the color zone and a text zone.
start_peer gtk-target gtk "gtk drop target" target 200 450 application/x-color UTF8_STRING
drag_between $(at 355 45) $((PEER_X + 50)) $((PEER_Y + 50))
drop_line "$TEST_TMP/gtk-target.out" 0 '^drop 0 application/x-color x-color 13107 52171 26214 65535$' \
	"the preview dropped on GTK's color zone"
drag_between $(at 355 45) $((PEER_X + 150)) $((PEER_Y + 50))
drop_line "$TEST_TMP/gtk-target.out" 0 '^drop 1 UTF8_STRING text #33cb66$' \
	"the preview dropped on GTK's text zone"

# Out, to Qt.
start_peer qt-target qt "qt drop target" target 500 450
drag_between $(at 355 45) $((PEER_X + 100)) $((PEER_Y + 50))
drop_line "$TEST_TMP/qt-target.out" 0 '^drop color #33cb66 255$' "the preview dropped on Qt"

# In, from GTK onto the preview and from Qt onto well 0.
start_peer gtk-source gtk "gtk drag source" source 750 150 13264 51520 4369 65535 \
	application/x-color
drag_from_peer "$TEST_TMP/gtk-source.out" $((PEER_X + 50)) $((PEER_Y + 50)) $(at 355 45)
expect_pixels 5 "a GTK color dropped on the preview" 355 45 34c811
start_peer qt-source qt "qt drag source" source 750 300 1 2 3 255
drag_from_peer "$TEST_TMP/qt-source.out" $((PEER_X + 50)) $((PEER_Y + 50)) $(at 20 110)
expect_pixels 5 "a Qt color dropped on well 0" 20 110 010203 355 45 34c811

# The manager's own close ends the program with status 0 after it saved the dropped colors.
# Asked for as a task bar does, not by its Alt+F4 binding: on a loaded machine that key now
# and then reached the picker itself, openbox's grab of it not in place at that moment.
"$PROBE" wm-close "$PICKER_WIN"
expect_exit "openbox's close"
grep -qx '0=010203ff' < <(python3 "$PEERS_DIR/settings_file.py" read "$SETTINGS_FILE") ||
	fail "the settings file lacks well 0 after openbox closed the window"
echo "interop under a window manager: ok"
