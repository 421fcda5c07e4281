#!/bin/bash
# Quitting while a button is held on a slider: the slider's tracking thread is still
# running as the process ends. Every way of quitting must end the program with status 0
# and, in a sanitizer build, without a report about memory touched after exit.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home

ERR=$TEST_TMP/$(basename "$QUELVA").err

# held_quit HOW : start, hold the button on the red slider, quit by HOW.
held_quit()
{
	start_picker
	move_to $(at 103 20)
	xdotool mousedown 1
	expect_pixels 5 "$1: the held slider" 355 45 330000
	case $1 in
	ctrl+q)
		xdotool windowfocus "$PICKER_WIN"
		xdotool key ctrl+q
		;;
	close) close_window "$PICKER_WIN" ;;
	esac
	expect_exit "$1 with the slider held"
	xdotool mouseup 1
	! grep -q 'Sanitizer' "$ERR" || fail "$1 with the slider held: $(grep -m 3 -A 12 'Sanitizer' "$ERR")"
}

for round in 1 2 3 4 5; do
	for how in ctrl+q close; do
		held_quit "$how"
	done
done
echo "quit while tracking: ok ($round rounds)"
