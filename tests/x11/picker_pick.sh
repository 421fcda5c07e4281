#!/usr/bin/env bash
# Picking a color from the screen: Ctrl+P and the menu item grab the pointer and keyboard;
# the preview and the magnifier follow the pointer over another client's window; a click
# makes the color under it current, Escape leaves everything as it was; jumps of the pointer
# into where the magnifier stood never show the magnifier; a grab held elsewhere gives an
# alert. At 24 and 16 bits.
# shellcheck source=tests/x11/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/x11/peers/picker.bash
source "$(dirname "$0")/peers/picker.bash"
# shellcheck source=tests/x11/peers/pick.bash
source "$(dirname "$0")/peers/pick.bash"

require_picker
require_pick_peer

# pick_at_depth DEPTH BACKGROUND RRGGBB R G B : the picker's background as that depth shows
# it, the window's color, and the fields it must give in Integer notation (at 16 bits the
# screen holds fewer levels than were asked for).
pick_at_depth()
{
	local depth=$1 asked=$3 shown
	start_xvfb -screen 0 "1024x768x$depth"
	use_fresh_home
	rm -f "$SETTINGS_FILE"
	start_picker "$2"
	color_window target "$asked" 600 400 200 150
	shown=$(pixel_at 700 475)

	# Ctrl+P: a live look in the preview and the magnifier; Escape undoes it.
	key_in_picker ctrl+p
	expect_grabs "pointer held keyboard held"
	move_to 700 475
	expect_pixels 5 "$depth bits: the preview looking at the window" 355 45 "$shown"
	expect_loupe "$shown"
	xdotool key Escape
	expect_grabs "pointer free keyboard free"
	expect_pixels 5 "$depth bits: the preview after Escape" 355 45 000000
	wait_for_gone "$LOUPE" 5 || fail "the magnifier stayed after Escape"
	expect_fields 0 0 0

	# The menu item, then a click on the window: the color becomes current.
	pick_from_menu
	expect_grabs "pointer held keyboard held"
	move_to 650 450
	expect_loupe "$shown"
	xdotool click 1
	expect_grabs "pointer free keyboard free"
	# The preview, and the green slider's gradient carrying red and blue (column 0).
	local red=$4 blue=$6
	local mask
	mask=$(printf '%02x00%02x' "$red" "$blue")
	expect_pixels 5 "$depth bits: the picked color" 355 45 "$shown"
	[ "$depth" = 24 ] && expect_pixels 5 "the green slider's mask" 52 45 "$mask"
	expect_fields "$4" "$5" "$6"
	expect_no_x_errors quelva
}

pick_at_depth 24 d8d8d8 1234ab 18 52 171

# Jumps of 30 px down-right, each into where the magnifier stood: the preview and the
# magnifier show the pattern under the pointer at every step, never the magnifier itself.
pattern_window pattern 620 360 240 240
key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
for ((step = 0; step < 7; step++)); do
	offset=$((20 + 30 * step))
	move_to $((620 + offset)) $((360 + offset))
	under=$(printf '%02x%02x80' "$offset" "$offset")
	expect_pixels 5 "the preview after jump $step" 355 45 "$under"
	expect_loupe "$under"
done
xdotool key Escape
expect_grabs "pointer free keyboard free"
quit_picker

# A grab another client holds and keeps: the pick gives up with an alert that says so and
# grabs nothing; nothing else changes. The picker starts again with the color it saved.
start_picker
"$PICK_PEER" grab >"$TEST_TMP/grab.out" 2>&1 &
grabber=$!
track_pid $grabber
wait_for_output "$TEST_TMP/grab.out" ready 5 || fail "the peer got no grab"
key_in_picker ctrl+p
alert=$(wait_for_window "Pick from Screen" 5) || fail "no alert for the pointer held elsewhere"
expect_grabs "pointer held keyboard free"
kill "$grabber"
expect_grabs "pointer free keyboard free"
expect_pixels 5 "the preview after the refused pick" 355 45 1234ab
close_window "$alert"
wait_for_gone "$alert" 5 || fail "the alert stayed"
key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
xdotool key Escape
expect_grabs "pointer free keyboard free"

# The screen shrinks under a pick, past the pointer: the pick goes on where there are
# pixels, and a click takes the color there.
color_window small 56789a 100 450 100 100
key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
move_to 1000 700
xrandr --fb 800x600 >/dev/null 2>&1
move_to 150 500
expect_pixels 5 "the preview after the screen shrank" 355 45 56789a
xdotool click 1
expect_grabs "pointer free keyboard free"
expect_fields 86 120 154
expect_no_x_errors quelva
quit_picker

pick_at_depth 16 dedade 8441ff 132 65 255
quit_picker
exit 0
