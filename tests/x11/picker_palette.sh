#!/bin/bash
# The wells as a palette with GTK and other clients: Copy Wells read by GTK, Paste Wells
# from a GIMP palette and from CSS, a palette file dragged from a GTK file source, and
# files that are no palette (a FIFO, a list of 10 000 entries) refused with the window
# answering.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"
start_xvfb
use_fresh_home
peer_env
GTK_PEER=$PEERS_DIR/gtk_peer.py
start_picker

# choose_item DOWNS : the menu's item that many steps down from the top.
choose_item()
{
	local keys=()
	for ((k = 0; k < $1; k++)); do keys+=(Down); done
	open_menu
	menu_keys "${keys[@]}" Return
	wait_for_gone "$MENU" 5 || fail "choosing item $1 left the menu open"
}
COPY_WELLS=6
PASTE_WELLS=7

# Copy Wells: GTK reads thirteen rows of a GIMP palette, the wells black in a new home.
choose_item $COPY_WELLS
for ((tries = 0; tries < 50; tries++)); do
	text=$("$PYTHON" "$GTK_PEER" clip-get CLIPBOARD 2>/dev/null) &&
		[[ $text == "GIMP Palette"* ]] && break
	sleep 0.1
done
[ "$(head -n 3 <<<"$text")" = $'GIMP Palette\nName: Quelva\nColumns: 13' ] ||
	fail "Copy Wells gave GTK '$text'"
[ "$(grep -c $'^  0   0   0\tWell [0-9]*$' <<<"$text")" = 13 ] || fail "Copy Wells rows: '$text'"

# Paste Wells from a GIMP palette, then from CSS: the wells filled in order, the rest kept.
own_clipboard $'GIMP Palette\nName: Two\n#\n255   0   0\tRed\n  0 128 128\tTeal\n'
choose_item $PASTE_WELLS
expect_pixels 5 "Paste Wells from a GIMP palette" 20 110 ff0000 50 110 008080 80 110 000000
own_clipboard $':root {\n  --one: #3366cc; /* blue */\n}\n'
choose_item $PASTE_WELLS
expect_pixels 5 "Paste Wells from CSS" 20 110 3366cc 50 110 008080
own_clipboard $'#ffffff\nno color'
choose_item $PASTE_WELLS
click_in_picker 180 20
expect_pixels 5 "a click after Paste Wells of a text with no color" 355 45 800000 \
	20 110 3366cc 50 110 008080

# start_files NAME URI... : a GTK file source at (700, 400) dragging the URIs.
start_files()
{
	local name=$1
	shift
	"$PYTHON" "$GTK_PEER" files 700 400 "$@" >"$TEST_TMP/$name.out" 2>"$TEST_TMP/$name.err" &
	FILES_PID=$!
	track_pid "$FILES_PID"
	wait_for_window "gtk file source" 10 >/dev/null ||
		fail "the GTK file source did not show: $(cat "$TEST_TMP/$name.err")"
	wait_for_line "$TEST_TMP/$name.out" '^ready$' 10 || fail "the GTK file source is not ready"
}

# drop_files NAME X Y : drag from the file source onto the picker, and wait for its end.
drop_files()
{
	drag_from_peer "$TEST_TMP/$1.out" 750 450 $(at "$2" "$3")
	wait_for_line "$TEST_TMP/$1.out" '^drag-end$' 10 ||
		fail "the file drag $1 never ended: $(cat "$TEST_TMP/$1.out")"
	kill "$FILES_PID" 2>/dev/null
	wait "$FILES_PID" 2>/dev/null
}

# Bad files first: a FIFO, and 10 000 entries of it before a good file; neither changes
# a well, and the window follows a click at once.
printf 'GIMP Palette\n0 255 0\tGreen\n' >"$TEST_TMP/green.gpl"
mkfifo "$TEST_TMP/pipe.gpl"
start_files fifo "file://$TEST_TMP/pipe.gpl"
drop_files fifo 20 110
click_in_picker 102 45
expect_pixels 5 "a FIFO dropped on well 0, then a click" 355 45 803200 20 110 3366cc
uris=()
for ((i = 0; i < 10000; i++)); do uris+=("file://$TEST_TMP/pipe.gpl"); done
start_files many "${uris[@]}" "file://$TEST_TMP/green.gpl"
drop_files many 200 90
click_in_picker 180 45
expect_pixels 5 "10 000 FIFOs dropped, then a click" 355 45 808000 20 110 3366cc 50 110 008080

# A GIMP palette file dropped on the background fills the wells from the first.
start_files good "file://$TEST_TMP/green.gpl"
drop_files good 200 90
expect_pixels 5 "green.gpl dropped on the background" 20 110 00ff00 50 110 008080
grep -q '^served text/uri-list$' "$TEST_TMP/good.out" ||
	fail "the picker did not ask for text/uri-list: $(cat "$TEST_TMP/good.out")"
kill -0 "$PICKER_PID" 2>/dev/null || fail "the picker ended"

quit_picker
echo "picker palette: ok"
