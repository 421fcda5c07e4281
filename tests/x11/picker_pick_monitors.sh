#!/usr/bin/env bash
# A pick on one X screen split into two RandR monitors side by side, and on two X screens:
# on either side of the seam, and in the far corners, the magnifier stays on the pointer's
# monitor and shows, as the preview does, the color of the pixel under the pointer.
# shellcheck source=tests/x11/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/x11/peers/picker.bash
source "$(dirname "$0")/peers/picker.bash"
# shellcheck source=tests/x11/peers/pick.bash
source "$(dirname "$0")/peers/pick.bash"

require_picker
require_pick_peer
require_tools xrandr
XVFB_SCREEN=2048x768x24 start_xvfb
# The output's own monitor stays, around both: the pointer's is the smallest that holds it.
xrandr --setmonitor left 1024/271x768/203+0+0 none &&
	xrandr --setmonitor right 1024/271x768/203+1024+0 none ||
	skip "this X server keeps no RandR monitors"
use_fresh_home
start_picker
color_window west 8c1f2a 900 300 124 150
color_window east 1f5a8c 1024 300 126 150
color_window corner 5a8c1f 1900 650 148 118

# expect_loupe_on LEFT RIGHT WHAT : the magnifier, border included, lies in LEFT..RIGHT-1.
expect_loupe_on()
{
	local x y width
	read -r x y < <(window_origin "$LOUPE")
	read -r width _ < <(window_size "$LOUPE")
	((x - 1 >= $1 && x + width + 1 <= $2)) ||
		fail "$3: the magnifier spans x $((x - 1))..$((x + width)), off the monitor $1..$(($2 - 1))"
}

key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
for place in "1023 375 8c1f2a 0 1024 the left monitor's last column" \
	"1024 375 1f5a8c 1024 2048 the right monitor's first column" \
	"2047 767 5a8c1f 1024 2048 the right monitor's far corner"; do
	read -r x y color left right what <<<"$place"
	move_to "$x" "$y"
	expect_pixels 5 "the preview at $what" 355 45 "$color"
	expect_loupe "$color"
	expect_loupe_on "$left" "$right" "$what"
done
xdotool key Escape
expect_grabs "pointer free keyboard free"
expect_no_x_errors quelva
quit_picker

# Two X screens: the pointer on the second, in its far corner, brings the magnifier there,
# inside it, showing that screen's pixels; the preview on the first follows.
start_xvfb -screen 1 800x600x24
first=$DISPLAY
start_picker
DISPLAY=$first.1 color_window second 3c8c5a 700 500 100 100
key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
xdotool mousemove --screen 1 799 599
expect_pixels 5 "the preview over the second screen's corner" 355 45 3c8c5a
DISPLAY=$first.1 expect_loupe 3c8c5a
DISPLAY=$first.1 expect_loupe_on 0 800 "the second screen's corner"
xdotool key Escape
expect_grabs "pointer free keyboard free"
expect_no_x_errors quelva
quit_picker
exit 0
