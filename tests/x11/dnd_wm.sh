#!/bin/bash
# Drags under a reparenting window manager: the drop target is found below the
# manager's frames, for our own windows and for another program's.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
source "$(dirname "$0")/dnd_lib.bash"
require_picker
require_dnd_peer
require_tools openbox xlogo
start_xvfb
use_fresh_home

start_openbox

start_picker
# The manager reparents the client into a frame; the root's child under the
# pointer is then not the window with XdndAware.
frame=$(xwininfo -tree -id "$PICKER_WIN" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
[ -n "$frame" ] && [ "$(printf '%d' "$frame")" != "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' | xargs printf '%d')" ] ||
	skip "the window manager did not reparent the picker"

# place NAME : the screen centre of a peer's window, as "X Y".
place()
{
	local win x y w h
	win=$(sed -n 's/^ready //p' "$TEST_TMP/$1.out" | head -n 1)
	read -r x y < <(window_origin "$win")
	read -r w h < <(window_size "$win")
	echo $((x + w / 2)) $((y + h / 2))
}

start_peer source source 650 450 color=336699
drag_between $(place source) $(at 355 45)
expect_line source '^finished accepted=1 action=XdndActionCopy l0-is-target=1$'
expect_pixels 5 "a color dropped through the frame" 355 45 336699

drag_between $(at 355 45) $(at 50 110)
expect_pixels 5 "the preview dropped on well 1 through the frame" 50 110 336699

start_peer target target 650 150
drag_between $(at 355 45) $(place target)
expect_line target '^color application/x-color format=16 items=4 3333 6666 9999 ffff$'
expect_line target '^finished-sent$'
expect_alive
