#!/bin/bash
# The Color Info window under sway at scale 2: Ctrl+I opens it as a second window of
# its own size, typing a color there and Return makes it the picker's current color,
# and the swatches show it at the device's scale.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools convert

start_sway 'output HEADLESS-1 resolution 2048x1536 scale 2' 'focus_on_window_activation focus'

# titled_window TITLE : "X Y WIDTH HEIGHT" of the mapped window of that title, in units.
titled_window()
{
	swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("visible"):
        r, w = node["rect"], node["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1"
}

wait_for_titled_window()
{
	local tries seen before=
	for ((tries = 0; tries < 100; tries++)); do
		seen=$(titled_window "$1")
		[ -n "$seen" ] && [ "$seen" = "$before" ] && echo "$seen" && return 0
		before=$seen
		sleep 0.1
	done
	return 1
}

run_bg "$QUELVA"
pid=$LAST_PID
read -r px py _ < <(wait_for_titled_window Quelva) || fail "no picker window"
wait_for_grim_pixel $((px + 45)) $((py + 90)) d8d8d8 15 || fail "the picker never showed"

wtype -M ctrl i -m ctrl
read -r ix iy iw ih < <(wait_for_titled_window "Color Info") || fail "Ctrl+I opened no Color Info window"
[ "$iw" = 380 ] || fail "the Color Info window is $iw x $ih"
# Its field has the keyboard as it opens; the first contrast row shows its background.
wait_for_grim_pixel $((ix + 16)) $((iy + 250)) d8d8d8 10 || fail "the Color Info window never showed"
wtype 'hsl(210, 50%, 40%)'
wtype -k Return
# The compositor places windows: the two are moved apart.
swaymsg -q '[title="^Quelva$"] move position 0 300'
swaymsg -q '[title="^Color Info$"] move position 600 0'
read -r px py _ < <(wait_for_titled_window Quelva) || fail "the picker went"
read -r ix iy _ < <(wait_for_titled_window "Color Info") || fail "the Color Info window went"
wait_for_grim_pixel $((px + 355)) $((py + 45)) 336699 10 || fail "the typed color is not the preview"
# The swatch on white: the color in the middle, white around it, in device pixels.
grim -s 2 -g "$((ix + 16)),$((iy + 317)) 28x28" "$TEST_TMP/swatch.png" || fail "no picture"
colors=$(convert "$TEST_TMP/swatch.png" -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | tr '\n' ' ')
[ "$colors" = "#336699 #FFFFFF " ] || [ "$colors" = "#FFFFFF #336699 " ] ||
	fail "the swatch on white shows $colors"

wtype -M ctrl q -m ctrl
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
