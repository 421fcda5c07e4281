#!/bin/bash
# Peers that misbehave: malformed and out-of-order XDND messages, a target that
# never answers, targets and sources that vanish mid-drag, a source that never
# sends its data. The picker must stay up and responsive, end every wait, and
# still drag and drop normally afterwards.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
source "$(dirname "$0")/dnd_lib.bash"
require_picker
require_dnd_peer
start_xvfb
use_fresh_home
start_picker

"$DND_PEER" garbage "$PICKER_WIN" >"$TEST_TMP/garbage.out" 2>&1 || fail "dnd_peer garbage failed"
expect_line garbage '^sent$'
expect_alive

# A target that never answers a position: the drop waits a bounded time, then
# the target is left; the picker keeps working meanwhile.
start_peer mute target 650 200 mute
drag_between $(at 355 45) 750 275
click_in_picker 180 20
expect_pixels 5 "the red slider while a drop waits for a status" 355 45 800000
expect_line mute '^leave from-source=1$' 10
expect_no_line mute '^drop '
# Positions are paced by the statuses, so an unanswered first one is the only one.
positions=$(grep -c '^position ' "$TEST_TMP/mute.out")
[ "$positions" = 1 ] || fail "the mute target got $positions positions, not 1"

# A target that exits as soon as the drag enters it.
start_peer vanishing target 650 400 vanish
drag_between $(at 355 45) 750 475
expect_line vanishing '^enter '
sleep 0.5
expect_alive

# A source whose data never come: the picker gives up and says so.
start_peer silent source 650 20 color=00ff00 silent
drag_between 700 70 $(at 355 45)
expect_line silent '^request application/x-color$'
expect_line silent '^finished accepted=0 action=None l0-is-target=1$' 10
expect_pixels 2 "the preview after a drop without data" 355 45 800000

# A source that exits right after its XdndDrop.
start_peer gone source 650 600 color=0000ff vanish
drag_between 700 650 $(at 355 45)
expect_line gone '^drop-sent$'
sleep 0.5
expect_alive
expect_pixels 2 "the preview after a vanished source" 355 45 800000

# Everything still works with peers that behave.
start_peer good source 850 20 color=00ff00
drag_between 900 70 $(at 355 45)
expect_line good '^finished accepted=1 action=XdndActionCopy l0-is-target=1$'
expect_pixels 5 "a good drop after the bad ones" 355 45 00ff00
start_peer target target 800 400
drag_between $(at 355 45) 900 475
expect_line target '^color application/x-color format=16 items=4 0000 ffff 0000 ffff$'
expect_line target '^finished-sent$'
expect_alive
# Peers that vanish or send nonsense cause only errors the host expects, which it keeps quiet.
expect_no_x_errors "$(basename "$QUELVA")"
quit_picker
