#!/bin/bash
# A copied color outlives the picker: at quit it is handed to the clipboard manager (the
# probe as one, which says what it was given, then xfce4-clipman, which owns
# CLIPBOARD_MANAGER on a desktop), and another client reads it after. A manager that
# never answers holds the quit up only briefly; the settings are saved.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
require_tools xfce4-clipman dbus-daemon
start_xvfb
use_fresh_home
peer_env
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$TEST_TMP/bus.pid") ||
	skip "no private session bus"
track_pid "$(cat "$TEST_TMP/bus.pid")"
export DBUS_SESSION_BUS_ADDRESS=$bus

# copy_color X : a press on the red slider at X, then Copy Color.
copy_color()
{
	local owner
	owner=$("$PROBE" owner CLIPBOARD)
	click_in_picker "$1" 20
	key_in_picker ctrl+shift+c
	"$PROBE" wait-owner CLIPBOARD "$owner" || fail "Copy Color took no CLIPBOARD"
}

# copy_and_quit X TEXT WHAT : copy at X, quit, and another client still reads TEXT.
copy_and_quit()
{
	local picker_owner tries text
	start_picker
	copy_color "$1"
	[ "$("$PROBE" clip-get)" = "$2" ] || fail "the picker serves '$("$PROBE" clip-get)'"
	picker_owner=$("$PROBE" owner CLIPBOARD)
	quit_picker
	"$PROBE" wait-owner CLIPBOARD "$picker_owner" || fail "$3 took no CLIPBOARD after the quit"
	for ((tries = 0; tries < 50; tries++)); do
		text=$("$PROBE" clip-get 2>/dev/null) && [ "$text" = "$2" ] && return 0
		sleep 0.1
	done
	fail "after the quit with $3 CLIPBOARD holds '$text', not $2"
}

"$PROBE" clip-manager >"$TEST_TMP/manager.out" &
manager=$!
track_pid $manager
"$PROBE" wait-owner CLIPBOARD_MANAGER || fail "the probe took no CLIPBOARD_MANAGER"
copy_and_quit 180 "#800000" "the probe as manager"
grep -qx "saved #800000" "$TEST_TMP/manager.out" ||
	fail "the manager was handed: $(cat "$TEST_TMP/manager.out")"
kill $manager
wait $manager 2>/dev/null

xfce4-clipman >"$TEST_TMP/clipman.out" 2>&1 &
track_pid $!
"$PROBE" wait-owner CLIPBOARD_MANAGER || fail "xfce4-clipman took no CLIPBOARD_MANAGER"
copy_and_quit 102 "#320000" "xfce4-clipman"

# A manager that never answers SAVE_TARGETS: the picker still quits, having saved.
previous=$("$PROBE" owner CLIPBOARD_MANAGER)
"$PROBE" clip-mute CLIPBOARD_MANAGER &
track_pid $!
"$PROBE" wait-owner CLIPBOARD_MANAGER "$previous" || fail "the mute manager took nothing"
start_picker
copy_color 180
expect_pixels 5 "the new color" 355 45 800000
quit_picker
start_picker
expect_pixels 5 "the color saved at a quit the mute manager held up" 355 45 800000
quit_picker
echo "picker clipboard manager: ok"
