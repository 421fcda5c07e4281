#!/bin/bash
# Drags inside the picker: the preview and the wells dropped on a well, a slider
# and the background; Escape, a release over no window and a click without a
# move end the drag with no grab or icon left behind.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
source "$(dirname "$0")/dnd_lib.bash"
require_picker
[ -x "$PROBE" ] || skip "$PROBE is not built"
start_xvfb
use_fresh_home
start_picker

# set_field INDEX VALUE : type a channel value and commit it.
set_field()
{
	local y=$((21 + 25 * $1))
	[ "$1" = 2 ] && y=66
	click_in_picker 25 "$y"
	key_in_picker ctrl+a BackSpace
	xdotool type --delay 40 "$2"
	key_in_picker Return
}

# icon_shown : a 20 x 20 window (the drag icon) is mapped on the root.
icon_shown()
{
	xwininfo -root -children | grep -q ' 20x20+'
}

# expect_icon WHAT : the drag icon shows within 10 s.
expect_icon()
{
	local tries
	for ((tries = 0; tries < 100; tries++)); do
		icon_shown && return 0
		sleep 0.1
	done
	fail "$1 showed no drag icon"
}

# expect_no_icon WHAT : the drag icon is gone within 10 s.
expect_no_icon()
{
	local tries
	for ((tries = 0; tries < 100; tries++)); do
		icon_shown || return 0
		sleep 0.1
	done
	fail "$1: the drag icon is still shown"
}

set_field 0 255
expect_pixels 5 "red typed in" 355 45 ff0000

# Wells are drawn round: their centre is (20 + 30 i, 110).
drag_between $(at 355 45) $(at 110 110)
expect_pixels 5 "the preview dropped on well 3" 110 110 ff0000 140 110 000000 355 45 ff0000
expect_no_icon "after a drop on a well"

set_field 1 255
expect_pixels 5 "green typed in" 355 45 ffff00
# Well 3 dropped on the blue slider becomes the current color.
drag_between $(at 110 110) $(at 180 70)
expect_pixels 5 "well 3 dropped on a slider" 355 45 ff0000 110 110 ff0000
expect_fields 255 0 0

# Dropped between the wells, a color becomes the background.
drag_between $(at 110 110) $(at 125 110)
expect_pixels 5 "well 3 dropped on the background" 45 90 ff0000 125 110 ff0000 355 45 ff0000

# The secondary button drags too.
drag_between $(at 355 45) $(at 200 110) 3
expect_pixels 5 "a drag with the secondary button onto well 6" 200 110 ff0000

# Escape cancels: nothing lands where the button comes up.
press_and_move $(at 355 45) $(at 230 110)
expect_icon "a drag from the preview"
xdotool key Escape
expect_no_icon "after Escape"
xdotool mouseup 1

# A release over no window at all has no effect, and ends the drag.
drag_between $(at 355 45) 900 700
expect_no_icon "after a release over the root"

# A click without a move starts and ends a drag on the spot, where it dropped on well 9
# itself; the pointer is free afterwards, so a press on the red slider works as ever. The
# press on the slider waits until the drag's icon has come and gone (the grab ends before),
# so it is not taken for the drag's own.
"$PROBE" popup-cycle >"$TEST_TMP/popup.out" &
watcher=$!
track_pid "$watcher"
wait_for_line "$TEST_TMP/popup.out" '^watching$' 10 || fail "the probe did not watch the root"
click_in_picker 290 110
wait "$watcher" || fail "a click on well 9 did not show and end a drag"
click_in_picker 180 20
expect_pixels 5 "the red slider after a click on a well" 355 45 800000 290 110 000000
expect_no_icon "after a click on a well"
# Handled in order, so the cancelled drag and the drop on the root have been too: they left
# wells 7 and 8 as they were.
expect_pixels 2 "wells 7 and 8 after a cancelled drag and a drop on the root" \
	230 110 000000 260 110 000000

quit_picker
