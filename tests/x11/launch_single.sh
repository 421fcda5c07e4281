#!/bin/bash
# One picker per user and display: a second launch raises and focuses the first and ends
# with status 0 without a window of its own; another display gets its own picker.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
require_tools xlogo
start_xvfb
use_fresh_home

start_picker
first_pid=$PICKER_PID
first_win=$PICKER_WIN
first_display=$DISPLAY
first_origin="$OX $OY"

# Cover the picker with another program's window.
run_bg xlogo -geometry 300x100+150+250
wait_for_window xlogo 10 >/dev/null || fail "xlogo showed no window"
for ((tries = 0; tries < 50; tries++)); do
	[ "$(pixel_at 245 290)" != d8d8d8 ] && break
	sleep 0.1
done
[ "$(pixel_at 245 290)" != d8d8d8 ] || fail "xlogo does not cover the picker"

run_bg "$QUELVA"
second_pid=$LAST_PID
wait_for_exit "$second_pid" 10 || fail "the second launch did not end"
[ "$EXIT_STATUS" = 0 ] || fail "the second launch ended with status $EXIT_STATUS"

count=$(xdotool search --onlyvisible --name '^Quelva$' | wc -l)
[ "$count" = 1 ] || fail "$count windows named Quelva after the second launch"
kill -0 "$first_pid" 2>/dev/null || fail "the first picker ended"

# The first picker came to the front and has the keyboard.
wait_for_pixel 245 290 d8d8d8 5 || fail "the first picker was not raised above xlogo"
focus=$(xdotool getwindowfocus)
[ "$focus" = "$first_win" ] || fail "the focus is on $focus, not the picker $first_win"

# Another display is another session: a picker starts there.
start_xvfb
use_fresh_home
start_picker
[ "$PICKER_PID" != "$first_pid" ] || fail "no second picker"
quit_picker

DISPLAY=$first_display
read -r OX OY <<<"$first_origin"
PICKER_PID=$first_pid
quit_picker

# With the first one gone, a launch opens a window again.
start_picker
quit_picker
echo "single launch: ok"
