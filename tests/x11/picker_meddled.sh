#!/bin/bash
# Other clients meddling with the picker's window: one that sends it a made-up
# ConfigureNotify does not move where drops land; one that unmaps it leaves it for the
# next launch to bring back; one that destroys it ends the picker as the close box does,
# with the settings saved.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
source "$(dirname "$0")/dnd_lib.bash"
MEDDLER=$PROGS_DIR/meddler
require_picker
require_dnd_peer
[ -x "$MEDDLER" ] || skip "$MEDDLER is not built"
start_xvfb
use_fresh_home
start_picker

# Told it sits at the screen's corner, the picker still finds well 0 under a drop there.
"$MEDDLER" configure "$PICKER_WIN" 0 0 || fail "the meddler could not send the ConfigureNotify"
start_peer source source 650 450 color=ff8000
drag_between 700 500 $(at 20 110)
expect_line source '^finished accepted=1 '
expect_pixels 5 "a drop on well 0 after a made-up ConfigureNotify" 20 110 ff8000 45 90 d8d8d8

# Unmapped by someone else: a later launch maps it again.
xdotool windowunmap "$PICKER_WIN"
wait_for_gone "$PICKER_WIN" 5 || fail "the picker's window stayed mapped"
run_bg "$QUELVA"
wait_for_exit "$LAST_PID" 10 || fail "the second launch did not end"
[ "$EXIT_STATUS" = 0 ] || fail "the second launch ended with status $EXIT_STATUS"
[ "$(wait_for_window Quelva 5)" = "$PICKER_WIN" ] || fail "the launch did not map the window again"
expect_pixels 5 "the window mapped again" 20 110 ff8000

# Destroyed by someone else: the picker saves and ends.
"$MEDDLER" destroy "$PICKER_WIN" || fail "the meddler could not destroy the window"
expect_exit "the destroyed window"
python3 "$PEERS_DIR/settings_file.py" read "$SETTINGS_FILE" | grep -qx '0=ff8000ff' ||
	fail "the well's color was not saved: $(python3 "$PEERS_DIR/settings_file.py" read "$SETTINGS_FILE")"
echo "picker meddled: ok"
