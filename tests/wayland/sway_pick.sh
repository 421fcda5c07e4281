#!/bin/bash
# The native pick under sway (screen copies and layer surfaces), with no desktop
# portal on any bus: over a background of random pixels, `quelva --pick` prints
# the device pixel under the pointer at scale 1 and 2, turned or not (a click, and Return after
# the arrow keys), Escape gives up; the magnifier stands beside the pointer and
# flips near the output's edges; Ctrl+P in the window picks into the preview; with
# a second output at scale 2, the pixel of the output under the pointer.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools convert swaybg
unset DBUS_SESSION_BUS_ADDRESS

convert -size 2048x1536 xc: +noise Random -depth 8 "$TEST_TMP/noise.png"
chmod 644 "$TEST_TMP/noise.png"
start_sway "output * bg $TEST_TMP/noise.png stretch" 'for_window [app_id="Quelva"] floating enable'

# wait_for_noise X Y : the background shows at the layout point, where two
# neighbouring units differ.
wait_for_noise()
{
	local tries
	for ((tries = 0; tries < 60; tries++)); do
		[ "$(grim_pixel "$1" "$2")" != "$(grim_pixel $(($1 + 1)) "$2")" ] && return 0
		sleep 0.25
	done
	fail "no background at ($1, $2)"
}

# shot SCALE [OUTPUT] : the whole output in device pixels, once it keeps still.
shot()
{
	local tries where=()
	[ -n "${2:-}" ] && where=(-o "$2")
	# Half a second apart: swaybg redraws some time after a change of scale.
	for ((tries = 0; tries < 40; tries++)); do
		grim -s "$1" "${where[@]}" "$TEST_TMP/shot.png" 2>/dev/null && sleep 0.5 &&
			grim -s "$1" "${where[@]}" "$TEST_TMP/again.png" 2>/dev/null &&
			same_image "$TEST_TMP/shot.png" "$TEST_TMP/again.png" && return 0
		sleep 0.25
	done
	fail "the output never kept still"
}

# shot_pixel X Y : the shot's device pixel as #rrggbb.
shot_pixel()
{
	convert "$TEST_TMP/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- |
		grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr 'A-F' 'a-f'
}

# wait_for_loupe X Y : the magnifier's black border shows at the layout point.
wait_for_loupe()
{
	wait_for_grim_pixel "$1" "$2" 000000 15 || fail "no magnifier at ($1, $2): $(cat "$TEST_TMP/pick.err")"
}

# start_pick X Y : `quelva --pick` with the pointer on the unit (X, Y), once its
# magnifier shows where it should, at (LOUPE_X, LOUPE_Y). sway draws the pointer
# into the output's pictures: the pick hides it before it takes them, so the
# pixels under it are the screen's (the shots are taken with it at the left-top).
start_pick()
{
	sway_pointer "$1" "$2"
	"$QUELVA" --pick >"$TEST_TMP/pick.out" 2>"$TEST_TMP/pick.err" &
	PICK=$!
	track_pid "$PICK"
	wait_for_loupe "$LOUPE_X" "$LOUPE_Y"
}

# end_pick STATUS WHAT : the pick ends with the status and prints WHAT.
end_pick()
{
	wait_for_exit "$PICK" 15 || fail "the pick did not end"
	[ "$EXIT_STATUS" = "$1" ] || fail "status $EXIT_STATUS, not $1 ($(cat "$TEST_TMP/pick.err"))"
	[ "$(cat "$TEST_TMP/pick.out")" = "$2" ] || fail "${CASE:-}: printed '$(cat "$TEST_TMP/pick.out")', not '$2'"
}

# Each: scale, transform, the pointer's unit, where the magnifier's left-top
# stands (beside the pointer, or before it near the right and bottom edges).
while read -r scale transform x y lx ly; do
	swaymsg -q output HEADLESS-1 scale "$scale" transform "$transform"
	CASE="scale $scale, $transform, at ($x, $y)"
	swaymsg -q seat - cursor set 0 0
	wait_for_noise "$x" "$y"
	shot "$scale"
	LOUPE_X=$lx LOUPE_Y=$ly
	# sway_pointer puts the pointer at the left-top of unit (x + 1, y + 1).
	dx=$(((x + 1) * scale)) dy=$(((y + 1) * scale))

	start_pick "$x" "$y"
	sway_click "$x" "$y"
	end_pick 0 "$(shot_pixel "$dx" "$dy")"

	start_pick "$x" "$y"
	wtype -k Right -k Right -k Down
	wtype -k Return
	end_pick 0 "$(shot_pixel $((dx + 2)) $((dy + 1)))"

	start_pick "$x" "$y"
	wtype -k Escape
	end_pick 1 ""
done <<'CASES'
1 normal 100 80 125 105
1 normal 1000 700 865 565
2 normal 100 80 125 105
2 normal 500 370 365 235
1 90 700 1000 565 865
2 270 100 80 125 105
CASES

# Ctrl+P in the window: the pick's color becomes the preview's.
swaymsg -q output HEADLESS-1 scale 1 transform normal
shot 1
run_bg "$QUELVA"
pid=$LAST_PID
read -r wx wy _ _ _ _ < <(wait_for_sway_window Quelva 15) || fail "no window"
swaymsg -q seat - cursor set 0 0
wtype -M ctrl p -m ctrl
wait_for_loupe 24 24
sway_pointer 30 300
wait_for_loupe 55 325
sway_click 30 300
want=$(shot_pixel 31 301)
wait_for_grim_pixel $((wx + 355)) $((wy + 45)) "${want#\#}" 15 || fail "the preview is not the picked $want"

# A second output at scale 2 beside the first: the pick covers both, and takes the
# device pixel of the one under the pointer.
swaymsg -q create_output
for ((tries = 0; tries < 100; tries++)); do
	swaymsg -t get_outputs | grep -q HEADLESS-2 && break
	sleep 0.1
done
swaymsg -q output HEADLESS-2 pos 1024 0 scale 2
swaymsg -q output HEADLESS-1 pos 0 0
swaymsg -q seat - cursor set 0 0
wait_for_noise $((1024 + 100)) 80
shot 2 HEADLESS-2
LOUPE_X=$((1024 + 125)) LOUPE_Y=105
start_pick $((1024 + 100)) 80
sway_click $((1024 + 100)) 80
end_pick 0 "$(shot_pixel 202 162)"
swaymsg -q seat - cursor set 0 0
shot 1 HEADLESS-1
LOUPE_X=125 LOUPE_Y=105
start_pick 100 80
sway_click 100 80
end_pick 0 "$(shot_pixel 101 81)"

wtype -M ctrl q -m ctrl
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
! grep -i "protocol error" "$TEST_TMP"/*.err || fail "protocol errors"
echo PASS
