#!/bin/bash
# A screen smaller than the picker, with an 8-bit TrueColor default visual (3-3-2): the
# window moves up until it fits and keeps its left edge on the screen, and it is drawn
# through that visual rather than left black.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb -screen 0 320x200x8 -cc 4
use_fresh_home
xdpyinfo | grep -q 'dimensions: *320x200 pixels' || skip "Xvfb did not make a 320x200 screen"

# The background d8d8d8 in 3-3-2 reads back as dadaff.
start_picker dadaff
[ "$OX $OY" = "0 69" ] || fail "the window is at $OX $OY, not 0 69"
xwininfo -id "$PICKER_WIN" | grep -q 'Depth: 8' ||
	fail "the window does not use the 8-bit visual: $(xwininfo -id "$PICKER_WIN" | grep -E 'Depth|Visual')"
expect_pixels 5 "the picker in 3-3-2" 20 110 000000 300 20 ff0000 300 45 00ff00 300 70 0000ff
close_window "$PICKER_WIN"
expect_exit "the close box"
echo "picker small screen: ok"
