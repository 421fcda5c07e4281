#!/bin/bash
# Driving the picker as a person does: pressing and dragging a slider, the arrow keys,
# typing into the channel fields, the context menu's notation modes, About and Quit.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home

start_picker

# A press on the red slider at window x 180 (its column 128) sets red to 128.
click_in_picker 180 20
expect_pixels 5 "press on the red slider" \
	355 45 800000 152 45 806400 152 70 800064 152 20 640000 \
	180 15 800000 185 15 850000 189 25 890000 52 25 000000
# Focused: the marker is filled with the mask's contrast color, 127 gray for black.
expect_pixels 2 "focused marker" 180 25 7f7f7f

# The ends of the gradient: columns 0 and 255 lie at window x 52 and 307; the slider's
# edges either side of them clamp. Each press differs from the one before it.
ends=(307 ff 306 fe 309 ff 53 01 52 00 53 01 50 00)
for ((i = 0; i < ${#ends[@]}; i += 2)); do
	click_in_picker "${ends[i]}" 20
	expect_pixels 5 "a press on the red slider at x ${ends[i]}" 355 45 "${ends[i + 1]}0000"
done

# Dragging follows the pointer, and past the end (even outside the window) stays at 255.
move_to $(at 102 20)
xdotool mousedown 1
for x in 112 132 152 172 192 202; do
	xdotool mousemove $(at "$x" 20)
	sleep 0.05
done
expect_pixels 5 "dragging the red slider to 150" 355 45 960000 152 45 966400
for x in 300 400 500 600; do
	xdotool mousemove $(at "$x" 20)
	sleep 0.05
done
expect_pixels 5 "dragging past the slider's end" 355 45 ff0000
xdotool mouseup 1
expect_pixels 2 "after the release" 355 45 ff0000 152 45 ff6400

# Arrow keys step the focused slider by 1, Ctrl+arrows by 10, and stop at the ends (a Right
# at 255 that did anything would show after the Left behind it).
steps=(
	"Left Left" fd0000
	"ctrl+Left" f30000
	"ctrl+Right" fd0000
	"ctrl+Right" ff0000
	"Right" ff0000
	"Left" fe0000
	"Right" ff0000
)
for ((i = 0; i < ${#steps[@]}; i += 2)); do
	# shellcheck disable=SC2086
	key_in_picker ${steps[i]}
	expect_pixels 5 "keys ${steps[i]}" 355 45 "${steps[i + 1]}"
done
expect_fields 255 0 0

# type_in FIELD TEXT : replace a field's text by typing and commit it with Enter.
type_in()
{
	local y=$((21 + 25 * $1))
	[ "$1" = 2 ] && y=66
	click_in_picker 25 "$y"
	key_in_picker ctrl+a BackSpace
	xdotool type --delay 40 "$2"
	key_in_picker Return
}

# Typing a value and Enter moves the slider. Integer mode refuses letters and a fourth digit,
# and clamps to 255.
typed=(
	1 "1a2b3c4" 123 ff7b00
	2 "300" 255 ff7bff
	2 "" 0 ff7b00
)
for ((i = 0; i < ${#typed[@]}; i += 4)); do
	field=${typed[i]}
	type_in "$field" "${typed[i + 1]}"
	expect_pixels 5 "typing '${typed[i + 1]}' in field $field" 355 45 "${typed[i + 3]}"
	[ "$(field_text "$field")" = "${typed[i + 2]}" ] ||
		fail "field $field reads '$(field_text "$field")' after typing '${typed[i + 1]}'"
done
# The other sliders' gradients follow: red's column 100 is drawn over green 123.
expect_pixels 2 "masks after typing" 152 20 647b00 152 70 ff7b64

# The menu opens at the click; its rows are 20 high from y 1, so row 0 is Float Mode.
# Each mode re-formats the fields and puts its own filter on them.
open_menu
read -r mx my < <(window_origin "$MENU")
[ "$mx $my" = "$(at 200 90)" ] || fail "the menu opened at $mx $my, not at the click $(at 200 90)"
menu_keys Down Down Return
wait_for_gone "$MENU" 5 || fail "choosing Hex Mode left the menu open"
expect_fields FF 7B 00
type_in 0 "1.fz9"
expect_pixels 5 "typing '1.fz9' in Hex" 355 45 1f7b00
expect_fields 1F 7B 00

open_menu
read -r mx my < <(window_origin "$MENU")
press_at $((mx + 30)) $((my + 11))
wait_for_gone "$MENU" 5 || fail "clicking Float Mode left the menu open"
expect_fields 0.12 0.48 0.00
type_in 1 ".5x"
expect_pixels 5 "typing '.5x' in Float" 355 45 1f7f00
expect_fields 0.12 0.50 0.00

open_menu
menu_keys Down Down Down Return
wait_for_gone "$MENU" 5 || fail "choosing Integer Mode left the menu open"
expect_fields 31 127 0

# Pasting drops the characters the mode refuses and keeps the rest.
own_clipboard "2a5"
click_in_picker 25 66
key_in_picker ctrl+a ctrl+v Return
expect_pixels 5 "pasting '2a5' in field 2" 355 45 1f7f19
expect_fields 31 127 25

# Tab walks from the last field to the red slider, whose arrows then step it (its marker in
# the contrast of its mask {31, 127, 25}: 158, 254, 152); Ctrl+Right does nothing while a
# field has the focus.
click_in_picker 25 66
key_in_picker Tab Right
expect_pixels 5 "Tab to the red slider, then Right" 355 45 207f19 84 25 9efe98
key_in_picker shift+Tab ctrl+Right Tab Right
expect_pixels 5 "Ctrl+Right in a field, then Tab and Right" 355 45 217f19

# Leaving a field commits what was typed there.
click_in_picker 25 21
key_in_picker ctrl+a BackSpace
xdotool type --delay 40 77
click_in_picker 25 46
expect_pixels 5 "typing 77 in the red field and clicking the green one" 355 45 4d7f19
expect_fields 77 127 25

# dialogs : the ids of the mapped dialog windows (the alerts).
dialogs()
{
	local id
	for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
		xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
			echo "$id"
	done
}

# About... opens an alert each time it is chosen; Enter and Escape close them, and the
# picker stays.
for round in 1 2; do
	open_menu
	menu_keys Up Up Return
	for ((tries = 0; tries < 50; tries++)); do
		[ "$(dialogs | wc -l)" = "$round" ] && break
		sleep 0.1
	done
	[ "$(dialogs | wc -l)" = "$round" ] || fail "About... number $round: $(dialogs | wc -l) alerts open"
done
for key in Return Escape; do
	alert=$(dialogs | head -n 1)
	read -r ax ay < <(window_origin "$alert")
	read -r aw ah < <(window_size "$alert")
	move_to $((ax + aw / 2)) $((ay + ah / 2))
	xdotool windowfocus "$alert" key "$key"
	wait_for_gone "$alert" 5 || fail "$key did not close an About alert"
done
kill -0 "$PICKER_PID" 2>/dev/null || fail "closing the About alerts ended the program"

# Quit, the last item, ends the program with status 0 and saves.
open_menu
menu_keys Up Return
expect_exit "the Quit item"
[ -f "$SETTINGS_FILE" ] || fail "the Quit item wrote no settings file"
echo "picker input: ok"
