#!/bin/bash
# Input through the host: buttons and their numbering, double clicks, the wheel ignored,
# the Be codes of special keys, keypad digits whatever NumLock, Ctrl as Command with the
# letter kept (also under a Cyrillic layout), Latin-1 text as UTF-8, a pop-up menu by mouse and by keys, and the
# CLIPBOARD both ways.

source "$(dirname "$0")/lib.sh"
DEMO=$PROGS_DIR/hostdemo
[ -x "$DEMO" ] && [ -x "$PROBE" ] || skip "the host test programs are not built"
start_xvfb

run_bg "$DEMO"
pid=$LAST_PID
out=$TEST_TMP/hostdemo.out
main=$(wait_for_window "Kit d.*") || fail "no main window"
wait_for_output "$out" "active 1" 5 || fail "the window was not activated when it appeared"
# The pad fills the window's lower part: screen (100..299, 160..219).
wait_for_pixel 150 190 204080 5 || fail "the pad was not painted"

# Buttons: 1 primary (1), 2 middle (tertiary, 4), 3 right (secondary, 2); modifiers too.
move_to 150 190
xdotool click 1
wait_for_output "$out" "down 150 190 1 1 0" 5 || fail "left press"
wait_for_output "$out" "up 150 190 0" 5 || fail "left release"
move_to 151 191
xdotool click 2
wait_for_output "$out" "down 151 191 4 1 0" 5 || fail "middle press"
xdotool keydown shift click 1 keyup shift
wait_for_output "$out" "down 151 191 1 1 1" 5 || fail "shift+click"

# A held button keeps the pointer: moves and the release outside the window still come.
move_to 150 190
xdotool mousedown 1
move_to 600 500
wait_for_output "$out" "drag 600 500" 5 || fail "no move outside the window while held"
xdotool mouseup 1
wait_for_output "$out" "up 600 500 0" 5 || fail "no release outside the window"

# Moves quicker than the window is told of them: the last one still comes, before the release.
move_to 150 190
xdotool mousedown 1
: >"$out"
xdotool mousemove 160 190 mousemove 170 195 mousemove 180 200 mousemove 190 205 mouseup 1
wait_for_output "$out" "up 190 205 0" 5 || fail "no release after quick moves"
[ "$(grep -E '^(drag|up) ' "$out" | tail -n 2 | tr '\n' ' ')" = "drag 190 205 up 190 205 0 " ] ||
	fail "the last quick move did not come just before the release: $(cat "$out")"

# Two quick presses make a double click; the wheel makes no events at all.
move_to 160 200
: >"$out"
xdotool click --repeat 2 --delay 80 1
wait_for_output "$out" "down 160 200 1 2 0" 5 || fail "no double click"
xdotool click 4 click 5
move_to 170 200
xdotool click 1
wait_for_output "$out" "down 170 200 1 1 0" 5 || fail "a click 10 pixels away counted as another click"
grep -qE '^down [0-9]+ [0-9]+ (8|16|0) ' "$out" && fail "the wheel made presses: $(cat "$out")"

# Keys with the pad focused (it took the focus on the click): key, expected bytes, modifiers.
keys=(
	Return 0a 0
	KP_Enter 0a 0
	BackSpace 08 0
	Escape 1b 0
	Left 1c 0
	Right 1d 0
	Up 1e 0
	Down 1f 0
	Delete 7f 0
	Home 01 0
	End 04 0
	Prior 0b 0
	Next 0c 0
	KP_1 31 0
	KP_End 31 0
	KP_Decimal 2e 0
	shift+a 41 1
	ctrl+e 65 2
	ctrl+shift+e 45 3
	alt+b 62 64
	eacute c3a9 0
	ssharp c39f 0
	Shift_L "" 0
	F5 "" 0
)
# xdotool types a keysym missing from the keymap by binding it to a spare key for a moment;
# a program that reads the map only after it was put back sees a key without a symbol.
# Bind the Latin-1 letters to spare keys first, so the map stays put while they are typed.
mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 {print $2}' | tail -n 2)
[ "${#spare[@]}" = 2 ] || fail "no spare keys to bind: $(xmodmap -pke | tail -n 3)"
xmodmap -e "keycode ${spare[0]} = eacute" -e "keycode ${spare[1]} = ssharp"
for ((i = 0; i < ${#keys[@]}; i += 3)); do
	: >"$out"
	xdotool key "${keys[i]}"
	# A marker key after each, so that a key that types nothing shows as nothing.
	xdotool key x
	wait_for_output "$out" "key 78 0" 5 || fail "the marker after ${keys[i]}"
	want="key ${keys[i + 1]} ${keys[i + 2]}"
	if [ -z "${keys[i + 1]}" ]; then
		[ "$(grep -c '^key' "$out")" = 1 ] || fail "${keys[i]} typed something: $(cat "$out")"
	else
		head -n 1 "$out" | grep -qx "$want" || fail "${keys[i]} gave '$(head -n 1 "$out")', not '$want'"
	fi
done

# Under a second, non-Latin layout Ctrl still gives the first layout's letter.
if command -v setxkbmap >/dev/null; then
	setxkbmap -layout us,ru
	: >"$out"
	xdotool key ctrl+Cyrillic_es
	xdotool key x
	wait_for_output "$out" "key 78 0" 5 || fail "the marker after Ctrl+Cyrillic_es"
	head -n 1 "$out" | grep -qx "key 63 2" || fail "Ctrl+Cyrillic_es gave '$(head -n 1 "$out")'"
	setxkbmap -layout us
fi

# A pop-up menu on the right button: by keys, then by a click on an item, then dismissed
# by a click outside.
open_menu()
{
	move_to 200 180
	xdotool mousedown 3
	sleep 0.2
	xdotool mouseup 3
	wait_for_window menu 5
}
menu=$(open_menu) || fail "no menu on the right button"
xdotool key Down Down Return
wait_for_output "$out" "item 1" 5 || fail "Down Down Return chose no item"
wait_for_gone "$menu" 5 || fail "the menu stayed open after the choice"
menu=$(open_menu) || fail "the menu did not open again"
read -r mx my < <(window_origin "$menu")
click_at $((mx + 20)) $((my + 8))
wait_for_output "$out" "item 0" 5 || fail "a click on the first item chose nothing"
menu=$(open_menu) || fail "the menu did not open a third time"
: >"$out"
click_at 600 600
wait_for_gone "$menu" 5 || fail "a click outside left the menu open"
grep -q '^item' "$out" && fail "a click outside chose an item"

# Text: typed into the field, committed by Enter, copied and pasted through CLIPBOARD.
# A paste with nobody owning CLIPBOARD, and one from an owner that never answers, leave
# the field as it was and the program responsive.
click_at 150 135
xdotool key ctrl+v
previous_owner=$("$PROBE" owner CLIPBOARD)
"$PROBE" clip-mute &
track_pid $!
"$PROBE" wait-owner CLIPBOARD "$previous_owner" || fail "the mute owner did not take CLIPBOARD"
xdotool key ctrl+v
xdotool type --delay 30 'hello'
xdotool key Return
wait_for_output "$out" "text hello" 5 || fail "typing and Enter"
xdotool key ctrl+a ctrl+c
for ((tries = 0; tries < 20; tries++)); do
	[ "$(clipboard_get)" = hello ] && break
	sleep 0.1
done
[ "$(clipboard_get)" = hello ] || fail "the clipboard holds '$(clipboard_get)' after Ctrl+C"
clipboard_set 'pasted ü'
xdotool key ctrl+a ctrl+v Return
wait_for_output "$out" "text pasted ü" 5 || fail "pasting another client's text"

close_window "$main"
wait_for_exit "$pid" 10 || fail "the program did not end after the close box"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"
expect_no_x_errors hostdemo
echo "host input: ok"
