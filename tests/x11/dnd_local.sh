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

# expect_no_icon : no 20 x 20 window (the drag icon) is mapped on the root.
expect_no_icon()
{
	local tries
	for ((tries = 0; tries < 20; tries++)); do
		xwininfo -root -children | grep -q ' 20x20+' || return 0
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
xdotool mousemove --sync $(at 355 45) mousedown 3
for x in 340 300 260 230 200; do
	xdotool mousemove --sync $(at "$x" 110)
	sleep 0.05
done
xdotool mouseup 3
expect_pixels 5 "a drag with the secondary button onto well 6" 200 110 ff0000

# Escape cancels: nothing lands where the button comes up.
xdotool mousemove --sync $(at 355 45) mousedown 1
for x in 340 300 260 240 230; do
	xdotool mousemove --sync $(at "$x" 110)
	sleep 0.05
done
xdotool key Escape
sleep 0.3
expect_no_icon "after Escape"
xdotool mouseup 1
sleep 0.3
expect_pixels 2 "well 7 after a cancelled drag" 230 110 000000

# A release over no window at all has no effect, and ends the drag.
drag_between $(at 355 45) 900 700
expect_no_icon "after a release over the root"
expect_pixels 2 "the picker after a drop on the root" 355 45 ff0000 260 110 000000

# A click without a move starts and ends a drag on the spot; the pointer is free
# afterwards, so a press on the red slider works as ever.
click_in_picker 290 110
expect_no_icon "after a click on a well"
click_in_picker 180 20
expect_pixels 5 "the red slider after a click on a well" 355 45 800000

quit_picker
