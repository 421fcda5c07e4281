#!/bin/bash
# Whole colors through the CLIPBOARD with other clients, up to 4 096 bytes of text, Tab into
# a field, a drop on a field, the wheel over a slider, and pastes to an owner that never answers.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home
start_picker

# Copy Color: Ctrl+C with a slider focused, Ctrl+Shift+C in a field, the menu item.
click_in_picker 180 20
expect_pixels 5 "press on the red slider" 355 45 800000
own_clipboard "marker"
key_in_picker ctrl+c
expect_clipboard "#800000" "Ctrl+C on a slider"
# ICCCM's TIMESTAMP, offered among the targets: the time the picker took CLIPBOARD.
"$PROBE" clip-get CLIPBOARD TARGETS | grep -qx TIMESTAMP || fail "TARGETS lacks TIMESTAMP"
taken=$("$PROBE" clip-get CLIPBOARD TIMESTAMP) || fail "no answer to TIMESTAMP"
[[ $taken =~ ^[0-9]+$ && $taken -gt 0 ]] || fail "TIMESTAMP answered '$taken'"
own_clipboard "marker"
click_in_picker 25 46
key_in_picker ctrl+shift+c
expect_clipboard "#800000" "Ctrl+Shift+C in a field"
own_clipboard "marker"
open_menu
menu_keys Down Down Down Down Return
wait_for_gone "$MENU" 5 || fail "choosing Copy Color left the menu open"
expect_clipboard "#800000" "the Copy Color item"

# Paste "#3366cc" from another client in each notation, each time another way.
notations=(
	"Down Return" "Ctrl+Shift+V" "0.20 0.40 0.80"
	"Down Down Return" "the Paste Color item" "33 66 CC"
	"Down Down Down Return" "Ctrl+V in a field" "51 102 204"
)
for ((i = 0; i < ${#notations[@]}; i += 3)); do
	open_menu
	# shellcheck disable=SC2086
	menu_keys ${notations[i]}
	wait_for_gone "$MENU" 5 || fail "choosing a notation left the menu open"
	own_clipboard "#000000"
	key_in_picker ctrl+shift+v
	expect_pixels 5 "pasting #000000" 355 45 000000
	own_clipboard " #3366cc "
	case ${notations[i + 1]} in
	Ctrl+Shift+V) key_in_picker ctrl+shift+v ;;
	"the Paste Color item")
		open_menu
		menu_keys Down Down Down Down Down Return
		;;
	"Ctrl+V in a field")
		click_in_picker 25 21
		key_in_picker ctrl+v
		;;
	esac
	expect_pixels 5 "pasting #3366cc by ${notations[i + 1]}" 355 45 3366cc 152 20 6466cc
	# shellcheck disable=SC2086
	expect_fields ${notations[i + 2]}
done

# Text that is no color changes nothing; in a field it pastes as the field does.
own_clipboard "rgb(1,2)"
key_in_picker ctrl+shift+v
click_in_picker 25 66
key_in_picker ctrl+a ctrl+v Return
expect_pixels 5 "pasting rgb(1,2) into the blue field" 355 45 33660c
expect_fields 51 102 12

# At most 4 096 bytes of clipboard text are read: a color padded to exactly that is
# pasted, one byte more is refused. The press on the red slider after the refused one's
# answer shows green and blue from the color before it.
own_clipboard "$(printf '%4089s' '')#102030"
key_in_picker ctrl+shift+v
expect_pixels 5 "pasting 4 096 bytes" 355 45 102030
own_clipboard "$(printf '%4090s' '')#405060"
key_in_picker ctrl+shift+v
wait_for_line "$CLIP_OWNER_LOG" '^served 4097 bytes' 10 || fail "the picker never asked for 4 097 bytes"
click_in_picker 180 20
expect_pixels 5 "a press after pasting 4 097 bytes" 355 45 802030
own_clipboard "#33660c"
key_in_picker ctrl+shift+v
expect_pixels 5 "pasting #33660c" 355 45 33660c

# Tab into a field selects its text: typing replaces it.
click_in_picker 25 21
key_in_picker Tab
xdotool type --delay 40 7
key_in_picker Return
expect_pixels 5 "Tab, then typing 7 in the green field" 355 45 33070c

# A color dropped on a field colors the background; the field and the CLIPBOARD stay.
own_clipboard "#123456"
drag_between $(at 355 45) $(at 25 46)
expect_pixels 5 "the preview dropped on the green field" 45 90 33070c 355 45 33070c
# Nothing took CLIPBOARD from the probe, and the field pasted none of it.
expect_clipboard "#123456" "a drop on a field"
expect_fields 51 7 12

# The wheel over a slider steps it by 1 per notch, by 10 with Ctrl.
move_to $(at 180 70)
xdotool click 4 click 4
expect_pixels 5 "two notches up on the blue slider" 355 45 33070e
xdotool click 5
expect_pixels 5 "a notch down" 355 45 33070d
xdotool keydown ctrl click 4 keyup ctrl
expect_pixels 5 "a notch up with Ctrl" 355 45 330717
expect_fields 51 7 23

# Eight pastes to an owner that never answers, then a click on the green slider: the
# click shows while the owner still keeps the pastes waiting.
previous_owner=$("$PROBE" owner CLIPBOARD)
"$PROBE" clip-mute &
track_pid $!
"$PROBE" wait-owner CLIPBOARD "$previous_owner" || fail "the mute owner did not take CLIPBOARD"
mute_owner=$("$PROBE" owner CLIPBOARD)
key_in_picker ctrl+shift+v ctrl+shift+v ctrl+shift+v ctrl+shift+v \
	ctrl+shift+v ctrl+shift+v ctrl+shift+v ctrl+shift+v
click_in_picker 102 45
expect_pixels 5 "a click on the green slider while eight pastes wait" 355 45 333217
[ "$("$PROBE" owner CLIPBOARD)" = "$mute_owner" ] || fail "the mute owner lost CLIPBOARD"
kill -0 "$PICKER_PID" 2>/dev/null || fail "the picker ended"

# Keys typed while a paste waits keep their place behind the click before them: a click
# in the green field, Ctrl+A and 1 give the 1 they give with no paste waiting.
key_in_picker ctrl+shift+v
click_in_picker 25 46
key_in_picker ctrl+a 1 Return
expect_pixels 5 "Ctrl+A and 1 in the green field while a paste waits" 355 45 330117
expect_fields 51 1 23

quit_picker
echo "picker clipboard: ok"
