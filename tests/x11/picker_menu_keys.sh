#!/bin/bash
# The context menu from the keyboard: the Menu key and Shift+F10 open it at the focused
# widget, and the arrows, Return and Escape work in it, also when they reach the picker
# rather than the open menu.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home
start_picker

# menu_by_key KEY LEFT TOP RIGHT BOTTOM WHAT : KEY opens the menu with its left-top corner
# inside that window rectangle; the menu's id in MENU.
menu_by_key()
{
	key_in_picker "$1"
	MENU=$(wait_for_window menu 5) || fail "$1 on $6 opened no menu"
	read -r mx my < <(window_origin "$MENU")
	((mx >= OX + $2 && mx <= OX + $4 && my >= OY + $3 && my <= OY + $5)) ||
		fail "$1 on $6 opened the menu at $mx $my, window point $((mx - OX)) $((my - OY))"
}

# The green field (10, 36, 40, 56): below its left end. Hex Mode is the second item.
click_in_picker 25 46
menu_by_key Menu 10 36 41 58 "the green field"
menu_keys Down Down Return
wait_for_gone "$MENU" 5 || fail "Return left the menu open"
expect_fields 00 00 00

# The blue slider (50, 60, 309, 80), then Escape.
click_in_picker 52 70
menu_by_key shift+F10 50 60 60 82 "the blue slider"
menu_keys Escape
wait_for_gone "$MENU" 5 || fail "Escape left the menu open"

# A key typed the moment the menu shows can reach the server before the menu's grab and go
# to the picker, which has the focus. Sent to the picker itself, with the menu open and no
# race to win, it must still close the menu.
click_in_picker 200 90 3
MENU=$(wait_for_window menu 5) || fail "a right click on the background opened no menu"
"$PROBE" key "$PICKER_WIN" Escape
wait_for_gone "$MENU" 5 || fail "Escape typed into the picker left its menu open"
kill -0 "$PICKER_PID" 2>/dev/null || fail "the picker ended"
quit_picker
echo "picker menu keys: ok"
