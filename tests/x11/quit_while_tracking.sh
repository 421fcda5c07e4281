#!/bin/bash
# Quitting while a button is held on a slider: the slider's tracking thread is still
# running as the process ends. Every way of quitting must end the program with status 0
# and, in a sanitizer build, without a report about memory touched after exit.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
ERR=$TEST_TMP/$(basename "$QUELVA").err

# held_quit HOW : start, hold the button on the red slider, quit by HOW (Ctrl+Q, the
# close box, or the X server going away). Each round has a server of its own.
held_quit()
{
	start_xvfb
	local server=${_x11_pids[-1]}
	use_fresh_home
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
	server) kill "$server" ;;
	esac
	expect_exit "$1 with the slider held"
	[ "$1" = server ] || xdotool mouseup 1
	kill "$server" 2>/dev/null
	! grep -q 'Sanitizer' "$ERR" || fail "$1 with the slider held: $(grep -m 3 -A 12 'Sanitizer' "$ERR")"
}

for round in 1 2 3 4 5; do
	for how in ctrl+q close server; do
		held_quit "$how"
	done
done
echo "quit while tracking: ok ($round rounds)"
