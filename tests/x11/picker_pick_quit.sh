#!/usr/bin/env bash
# Quitting in the middle of a pick from the X screen: Ctrl+Q, the close box's message and
# the signals that quit each end the pick (grabs released, the magnifier gone) and then the
# program, with status 0 and the settings saved holding the current color, not the look.
# shellcheck source=tests/x11/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/x11/peers/picker.bash
source "$(dirname "$0")/peers/picker.bash"
# shellcheck source=tests/x11/peers/pick.bash
source "$(dirname "$0")/peers/pick.bash"

require_picker
require_pick_peer
start_xvfb
use_fresh_home
color_window target 2a7f3c 600 400 200 150
# A script's background job starts with SIGINT ignored, and a program keeps a signal that
# it was given ignored; from a terminal it comes with the default.
printf '#!/bin/sh\nexec env --default-signal=INT "%s" "$@"\n' "$QUELVA" >"$TEST_TMP/quelva"
chmod +x "$TEST_TMP/quelva"
QUELVA=$TEST_TMP/quelva

for how in ctrl+q close TERM INT HUP; do
	rm -f "$SETTINGS_FILE"
	start_picker
	key_in_picker ctrl+p
	expect_grabs "pointer held keyboard held"
	move_to 700 475
	expect_pixels 5 "$how: the preview over the target" 355 45 2a7f3c
	wait_for_window "Quelva magnifier" 5 >/dev/null || fail "$how: no magnifier"
	case $how in
	ctrl+q) xdotool key ctrl+q ;;
	close) close_window "$PICKER_WIN" ;;
	*) kill -s "$how" "$PICKER_PID" ;;
	esac
	expect_exit "$how during a pick"
	expect_grabs "pointer free keyboard free"
	[ -z "$(xdotool search --onlyvisible --name '^Quelva magnifier$' 2>/dev/null)" ] ||
		fail "$how: the magnifier outlived the program"
	python3 "$PEERS_DIR/settings_file.py" read "$SETTINGS_FILE" | grep -qx 'color=000000ff' ||
		fail "$how: the saved color is not the current one:" \
			"$(python3 "$PEERS_DIR/settings_file.py" read "$SETTINGS_FILE" 2>&1)"
done
exit 0
