#!/bin/bash
# The picker on a 192 dpi screen, scaled as the desktop asks: Xft.dpi 192 (the KDE way),
# GDK_SCALE, or a settings daemon's Gdk/WindowScalingFactor (the GNOME way). The window,
# its menu and the About alert are the 1x ones doubled; a click lands on the unit under
# the device pixel; colors still go to GTK and come from GTK and Qt where the pointer is; the
# screen pick's magnifier doubles too. Bad values give a whole scale the screen holds.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
source "$(dirname "$0")/peers/pick.bash"
require_picker
require_pick_peer
require_tools xrdb xsettingsd
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"
unset GDK_SCALE
# Room for the window doubled at its place (200, 200 units) and for the peers below it.
XVFB_SCREEN=2048x1536x24 start_xvfb -dpi 192
use_fresh_home
peer_env
GTK_PEER=$PEERS_DIR/gtk_peer.py

# open_about : About... from the menu; the alert's id in ALERT.
open_about()
{
	local id tries
	open_menu
	menu_keys Up Up Return
	for ((tries = 0; tries < 50; tries++)); do
		for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
			if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _WINDOW_TYPE_DIALOG; then
				ALERT=$id
				return 0
			fi
		done
		sleep 0.1
	done
	fail "About... opened no alert"
}

# menu_and_about_sizes : the running picker's menu and About alert, "W H" each in
# MENU_SIZE and ALERT_SIZE.
menu_and_about_sizes()
{
	open_menu
	MENU_SIZE=$(window_size "$MENU")
	menu_keys Escape
	wait_for_gone "$MENU" 5 || fail "Escape did not close the menu"
	open_about
	ALERT_SIZE=$(window_size "$ALERT")
	xdotool windowfocus "$ALERT" key Return
	wait_for_gone "$ALERT" 5 || fail "Enter did not close the alert"
}

# The sizes at 1x, for comparison.
start_picker
menu_and_about_sizes
read -r MW MH <<<"$MENU_SIZE"
read -r AW AH <<<"$ALERT_SIZE"
quit_picker

echo 'Xft.dpi: 192' | xrdb -merge
PICKER_SCALE=2
start_picker
[ "$(window_size "$PICKER_WIN")" = "802 262" ] || fail "window is $(window_size "$PICKER_WIN")"
hints=$(xprop -id "$PICKER_WIN" WM_NORMAL_HINTS)
grep -q 'minimum size: 802 by 262' <<<"$hints" || fail "no minimum size 802x262: $hints"
grep -q 'maximum size: 802 by 262' <<<"$hints" || fail "no maximum size 802x262: $hints"
[ "$OX $OY" = "400 400" ] || fail "content area at $OX $OY, not 400 400"
# Square parts are blocks: the slider's bevel rows, toned on the gray background.
expect_pixels 5 "first frame at 2x" \
	100 20 c8c8c8 101 21 c8c8c8 102 22 9c9c9c 103 23 9c9c9c 90 90 d8d8d8 \
	104 24 000000 710 90 000000 640 20 c8c8c8

# The red slider's device column 2 x 102 + 1 is unit 102, value 100; one further is 101.
press_at $((OX + 2 * 50 + 2 * 102 + 1)) $((OY + 2 * 15))
[ "$(field_text 0)" = 100 ] || fail "device column 205 of the red slider gave $(field_text 0)"
press_at $((OX + 2 * 50 + 2 * 103)) $((OY + 2 * 15))
[ "$(field_text 0)" = 101 ] || fail "device column 206 of the red slider gave $(field_text 0)"

menu_and_about_sizes
[ "$MENU_SIZE" = "$((2 * MW)) $((2 * MH))" ] || fail "the menu is $MENU_SIZE, at 1x $MW $MH"
[ "$ALERT_SIZE" = "$((2 * AW)) $((2 * AH))" ] || fail "the alert is $ALERT_SIZE, at 1x $AW $AH"

# A color out to GTK and one in from GTK, dropped where the pointer is.
"$PYTHON" "$GTK_PEER" target 200 900 application/x-color >"$TEST_TMP/target.out" \
	2>"$TEST_TMP/target.err" &
track_pid $!
"$PYTHON" "$GTK_PEER" source 500 900 13264 51520 4369 65535 application/x-color \
	>"$TEST_TMP/source.out" 2>"$TEST_TMP/source.err" &
track_pid $!
for peer in target source; do
	wait_for_line "$TEST_TMP/$peer.out" '^ready$' 10 ||
		fail "the GTK $peer is not ready: $(cat "$TEST_TMP/$peer.err")"
done
click_in_picker 103 20
click_in_picker 255 45
click_in_picker 154 70
expect_pixels 5 "color set with the sliders" 710 90 33cb66
drag_between $(at 355 45) 250 950
wait_for_line "$TEST_TMP/target.out" "^drop 0 application/x-color x-color 13107 52171 26214 65535$" 10 ||
	fail "the preview dropped on GTK; it printed: $(cat "$TEST_TMP/target.out" "$TEST_TMP/target.err")"
# Well 3 spans units 100 to 120; its left edge at device 200 belongs to it, 199 does not.
drag_from_peer "$TEST_TMP/source.out" 550 950 $((OX + 2 * 100 + 20)) $((OY + 2 * 110))
expect_pixels 5 "a GTK color dropped on well 3" 220 220 34c811 160 220 000000 280 220 000000
# And from Qt, where it is installed: well 5 spans units 160 to 180.
if "$PYTHON" -c 'import PyQt5.QtWidgets' 2>/dev/null; then
	"$PYTHON" "$PEERS_DIR/qt_peer.py" source 800 900 52 200 17 255 >"$TEST_TMP/qt.out" \
		2>"$TEST_TMP/qt.err" &
	track_pid $!
	wait_for_line "$TEST_TMP/qt.out" '^ready$' 10 || fail "the Qt source is not ready: $(cat "$TEST_TMP/qt.err")"
	drag_from_peer "$TEST_TMP/qt.out" 850 950 $((OX + 2 * 160 + 20)) $((OY + 2 * 110))
	expect_pixels 5 "a Qt color dropped on well 5" 340 220 34c811 280 220 000000 400 220 000000
fi

# The magnifier: cells of 20 pixels, the centre one (200..219) framed two black, two white.
color_window target 1234ab 1200 900 200 150
shown=$(pixel_at 1300 975)
key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
move_to 1300 975
LOUPE=$(wait_for_window "Quelva magnifier" 5) || fail "no magnifier"
[ "$(window_size "$LOUPE")" = "220 220" ] || fail "the magnifier is $(window_size "$LOUPE")"
read -r lx ly < <(window_origin "$LOUPE")
px=$OX py=$OY
# xwininfo counts the border, two pixels now, in.
OX=$((lx + 2)) OY=$((ly + 2))
expect_pixels 5 "the magnifier at 2x" 110 110 "$shown" 100 100 000000 101 105 000000 \
	102 102 ffffff 103 110 ffffff 104 104 "$shown" 119 110 000000 117 117 ffffff
OX=$px OY=$py
xdotool key Escape
expect_grabs "pointer free keyboard free"
quit_picker

# expect_scale N [VARIABLE=VALUE...] : the picker started with these is 401N x 131N.
expect_scale()
{
	local n=$1 setting
	shift
	for setting in "$@"; do
		local -x "$setting"
	done
	PICKER_SCALE=$n
	start_picker
	[ "$(window_size "$PICKER_WIN")" = "$((401 * n)) $((131 * n))" ] ||
		fail "with ${*:-nothing set}: the window is $(window_size "$PICKER_WIN"), not at scale $n"
	quit_picker
}

# GDK_SCALE comes first; what is not a whole number of at least 1 says nothing.
expect_scale 3 GDK_SCALE=3
expect_scale 2 GDK_SCALE=0
expect_scale 2 GDK_SCALE=1.5
expect_scale 1 GDK_SCALE=1
# At most 4, and only as much as leaves the screen 480 x 360 units.
expect_scale 4 GDK_SCALE=64
echo 'Xft.dpi: 1000' | xrdb -merge
expect_scale 4
echo 'Xft.dpi: lots' | xrdb -merge
expect_scale 1
echo 'Xft.dpi: 144' | xrdb -merge
expect_scale 2

# A settings daemon's factor comes before Xft.dpi, GDK_SCALE before both.
printf 'Gdk/WindowScalingFactor 3\n' >"$TEST_TMP/xsettingsd.conf"
xsettingsd -c "$TEST_TMP/xsettingsd.conf" >"$TEST_TMP/xsettingsd.log" 2>&1 &
track_pid $!
"$PROBE" wait-owner _XSETTINGS_S0 || fail "xsettingsd did not start: $(cat "$TEST_TMP/xsettingsd.log")"
expect_scale 3
expect_scale 2 GDK_SCALE=2
echo "picker scale: ok"
