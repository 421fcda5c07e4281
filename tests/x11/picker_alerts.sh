#!/bin/bash
# Two About alerts: the keyboard goes to the newer one, and once it closes to the one below
# it, then back to the picker. Without a window manager, or with openbox when WITH_WM is set.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
if [ -n "${WITH_WM:-}" ]; then
	require_tools openbox
	start_openbox
fi
use_fresh_home
start_picker

# dialogs : the ids of the mapped dialog windows (the alerts).
dialogs()
{
	local id
	for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
		xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
			echo "$id"
	done
}

# focused : the id of the window that has the keyboard, in decimal.
focused()
{
	xdotool getwindowfocus 2>/dev/null
}

# expect_focus ID WHAT : the keyboard reaches window ID.
expect_focus()
{
	local tries
	for ((tries = 0; tries < 50; tries++)); do
		[ "$(focused)" = "$1" ] && return 0
		sleep 0.1
	done
	fail "the keyboard is at $(focused), not at $2 ($1)"
}

opened=()
for round in 1 2; do
	open_menu
	menu_keys Up Up Return
	for ((tries = 0; tries < 50; tries++)); do
		[ "$(dialogs | wc -l)" = "$round" ] && break
		sleep 0.1
	done
	[ "$(dialogs | wc -l)" = "$round" ] || fail "About... number $round: $(dialogs | wc -l) alerts open"
	for id in $(dialogs); do
		[[ " ${opened[*]} " == *" $id "* ]] || opened+=("$id")
	done
	expect_focus "${opened[round - 1]}" "alert $round"
done

# Keys go where the keyboard is, with no window picked for them.
xdotool key Escape
wait_for_gone "${opened[1]}" 5 || fail "Escape did not close the newer alert"
[ "$(dialogs)" = "${opened[0]}" ] || fail "Escape closed the older alert instead"
expect_focus "${opened[0]}" "the older alert"
xdotool key Return
wait_for_gone "${opened[0]}" 5 || fail "Return did not close the older alert"
expect_focus "$PICKER_WIN" "the picker"
quit_picker
echo "picker alerts: ok"
