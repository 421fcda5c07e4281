#!/bin/bash
# XDND with another program, both ways, against a plain Xlib peer: a color
# dropped on the preview becomes the current color, and the preview dragged to
# the peer offers the color and its text in all five types.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
source "$(dirname "$0")/dnd_lib.bash"
require_picker
require_dnd_peer
[ -x "$PROBE" ] || skip "$PROBE is not built"
start_xvfb
use_fresh_home
start_picker

start_peer target target 650 200
# XdndAware holds the version as an ATOM; read it as a number.
aware=$(xprop -id "$PICKER_WIN" -f XdndAware 32c XdndAware | sed -n 's/^[^=]*= //p')
[ "$aware" = 5 ] || fail "the picker's window has XdndAware '$aware', not 5"

# Another program's color dropped on the preview: its status is accepted with the
# copy action and addressed from the picker's window, and the drop is finished.
start_peer source source 650 450 color=ff8000 text=ignored
drag_between 700 500 $(at 355 45)
expect_line source '^finished accepted=1 action=XdndActionCopy l0-is-target=1$'
expect_line source '^status accept=1 action=XdndActionCopy l0-is-target=1$'
expect_line source '^request application/x-color$'
expect_no_line source '^request (UTF8_STRING|text/plain)'
expect_pixels 5 "the dropped color on the preview" 355 45 ff8000
expect_fields 255 128 0

# The preview dragged to the peer: five types through XdndTypeList, real
# timestamps, and every type served with the right encoding.
drag_between $(at 355 45) 750 275
expect_line target '^finished-sent$'
expect_line target '^enter version=5 list=1 types=application/x-color,UTF8_STRING,text/plain;charset=utf-8,text/plain,STRING$'
expect_line target '^position 750 275 time=real action=XdndActionCopy from-source=1$'
expect_line target '^drop time=real from-source=1$'
expect_line target '^targets TARGETS,application/x-color,UTF8_STRING,text/plain;charset=utf-8,text/plain,STRING$'
expect_line target '^color application/x-color format=16 items=4 ffff 8080 0000 ffff$'
for type in UTF8_STRING 'text/plain;charset=utf-8' text/plain STRING; do
	expect_line target "^text $type type=$type format=8 \[#ff8000\]$"
done
expect_no_line target '^leave'

# Text alone is refused, so the peer does not drop it.
start_peer text source 650 600 text=#00ff00
drag_between 700 650 $(at 355 45)
expect_line text '^status accept=0 action=None l0-is-target=1$'
expect_line text '^no-drop accepted=0 '
expect_no_line text '^request '

# Offers that nothing takes, dropped anyway by a source that ignores the refusal: text
# alone on the preview, a color on an alert and on the menu. Each is refused and
# finished as not accepted, and none is fetched.
offer_refused()
{
	local label=$1 window=$2 x=$3 y=$4 item=$5 out=$TEST_TMP/offer.out
	"$DND_PEER" offer "$window" "$x" "$y" "$item" >"$out" 2>&1 || fail "$label: $(cat "$out")"
	grep -qx 'status accept=0 action=None' "$out" || fail "$label: $(cat "$out")"
	grep -qx 'finished accepted=0 action=None' "$out" || fail "$label: $(cat "$out")"
	! grep -q '^request ' "$out" || fail "$label was fetched: $(cat "$out")"
}
offer_refused "text on the preview" "$PICKER_WIN" $(at 355 45) text=#00ff00
open_menu
offer_refused "a color on the menu" "$MENU" $(at 210 100) color=00ff00
menu_keys Escape
wait_for_gone "$MENU" 5 || fail "Escape did not close the menu"
open_menu
menu_keys Up Up Return
alert=
for ((tries = 0; tries < 50; tries++)); do
	for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
		xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
			alert=$id && break 2
	done
	sleep 0.1
done
[ -n "$alert" ] || fail "About... opened no alert"
read -r ax ay < <(window_origin "$alert")
offer_refused "a color on the alert" "$alert" $((ax + 20)) $((ay + 20)) color=00ff00
close_window "$alert"
wait_for_gone "$alert" 5 || fail "the alert did not close"
expect_pixels 2 "the preview after the refused offers" 355 45 ff8000

# A drop the peer refuses is left (no XdndDrop).
start_peer refusing target 650 20 refuse
drag_between $(at 355 45) 750 60
expect_line refusing '^leave from-source=1$'
expect_no_line refusing '^drop '

# A peer still answering for where the pointer was when the button came up hears
# the last position before the drop: refused on its left half, taken on its right.
start_peer slow target 800 400 slow
move_to $(at 355 45)
xdotool mousedown 1
for x in 700 760 820 850; do
	xdotool mousemove "$x" 450
	sleep 0.05
done
xdotool mousemove 950 450 mouseup 1
expect_line slow '^drop time=real from-source=1$'
expect_line slow '^position 950 450 '
expect_no_line slow '^leave'
expect_alive
quit_picker
