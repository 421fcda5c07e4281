#!/usr/bin/env bash
# A pick under a window manager that moves the focus to another window in the middle of
# it: the pick keeps the pointer and keyboard, Escape still gives it up with nothing
# changed, and the next pick takes its color.
# shellcheck source=tests/x11/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/x11/peers/picker.bash
source "$(dirname "$0")/peers/picker.bash"
# shellcheck source=tests/x11/peers/pick.bash
source "$(dirname "$0")/peers/pick.bash"

require_picker
require_pick_peer
require_tools openbox
start_xvfb
start_openbox
use_fresh_home
start_picker
color_window target 2a7f3c 600 400 200 150
target=$(wait_for_window target 5) || fail "no target window"

key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
move_to 700 475
expect_pixels 5 "the preview over the target" 355 45 2a7f3c
xdotool windowactivate "$target" 2>/dev/null
move_to 710 480
xdotool key Escape
expect_grabs "pointer free keyboard free"
expect_pixels 5 "the preview after Escape" 355 45 000000
expect_fields 0 0 0

key_in_picker ctrl+p
expect_grabs "pointer held keyboard held"
move_to 700 475
xdotool windowactivate "$target" 2>/dev/null
xdotool click 1
expect_grabs "pointer free keyboard free"
expect_pixels 5 "the picked color" 355 45 2a7f3c
expect_fields 42 127 60
expect_no_x_errors quelva
quit_picker
exit 0
