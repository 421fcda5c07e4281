#!/bin/bash
# Drag and drop between the picker and GTK 3 on Wayland under weston: the
# preview dropped on GTK zones that take the color and the texts, a GTK color
# dropped on a well, and GTK's own color button both ways.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"
GTK_PEER=$SOURCE_DIR/tests/x11/peers/gtk_peer.py

# weston's desktop shell places each window itself: the script finds them on
# the output, the picker by its title bar and GTK's zones by their colors.
start_xvfb -screen 0 2048x1536x24
start_weston --width=1000 --height=700
"$FRAME" 1 "$TEST_TMP/expected.png" || fail "no headless frame"
read -r w _ < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")

run_bg "$QUELVA"
pid=$LAST_PID
read -r ox oy < <(find_on_weston find_bar.py "$w") || fail "no title bar of ours on the output"
# The bar's 22 units, less the 4 rows find_bar.py looks down into it.
oy=$((oy + 18))
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 5 || fail "the window did not show"

# start_peer NAME ARGS... : a GTK peer, its output in
# $TEST_TMP/NAME.out; any peer before it is ended.
start_peer()
{
	local name=$1
	shift
	[ -n "${PEER_PID:-}" ] && kill "$PEER_PID" 2>/dev/null
	GDK_BACKEND=wayland NO_AT_BRIDGE=1 "$PYTHON" "$GTK_PEER" "$@" \
		>"$TEST_TMP/$name.out" 2>"$TEST_TMP/$name.err" &
	PEER_PID=$!
	track_pid "$PEER_PID"
	wait_for_line "$TEST_TMP/$name.out" '^ready$' 10 ||
		fail "the GTK $name did not start: $(cat "$TEST_TMP/$name.err")"
}

# drag X1 Y1 X2 Y2 [LINE_FILE PATTERN] : screen points, the button held over
# a few steps; with a file and a pattern, released once a line matches.
drag()
{
	local i
	move_to "$1" "$2"
	xdotool mousedown 1
	for ((i = 1; i <= 10; i++)); do
		move_to $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
	done
	if [ $# -ge 6 ]; then
		wait_for_line "$5" "$6" 10 || fail "no line '$6' during the drag: $(cat "$5")"
	fi
	xdotool mouseup 1
}

# Out: red 51, green 203, blue 102, then the preview onto each zone.
click_at $((ox + 25)) $((oy + 21))
xdotool key --delay 40 ctrl+a 5 1 Tab ctrl+a 2 0 3 Tab ctrl+a 1 0 2 Return
wait_for_pixel $((ox + 355)) $((oy + 45)) 33cb66 5 || fail "typing the color"
TYPES=(application/x-color "text/plain;charset=utf-8" UTF8_STRING text/plain STRING)
start_peer target target 0 0 "${TYPES[@]}"
# The first zone's color (GTK's 0.2, 0.4, 0.6); the zones are 100 x 100, in a row.
read -r zx zy < <(find_on_weston find_block.py 336699 90 90) || fail "GTK's zones are not in sight"
zx=$((zx + 50))
zy=$((zy + 50))
for i in "${!TYPES[@]}"; do
	drag $((ox + 355)) $((oy + 45)) $((zx + 100 * i)) "$zy" "$TEST_TMP/target.out" "^over $i$"
	if [ "$i" = 0 ]; then
		want="^drop 0 application/x-color x-color 13107 52171 26214 65535$"
	else
		want="^drop $i ${TYPES[i]} text #33cb66$"
	fi
	wait_for_line "$TEST_TMP/target.out" "$want" 10 ||
		fail "the preview dropped on the ${TYPES[i]} zone; GTK printed:" \
			"$(cat "$TEST_TMP/target.out" "$TEST_TMP/target.err")"
done

# In: 16-bit channels that rounding and truncating to 8 bits tell apart
# (4626 -> 18, 13364 -> 52, 22102 -> 86); the color is taken over the text.
start_peer source source 0 0 4626 13364 22102 65535 "text/plain;charset=utf-8" \
	application/x-color
read -r sx sy < <(find_on_weston find_block.py 123456 90 90) || fail "GTK's source is not in sight"
drag $((sx + 50)) $((sy + 50)) $((ox + 110)) $((oy + 110)) \
	"$TEST_TMP/source.out" '^action [1-9]'
wait_for_pixel $((ox + 106)) $((oy + 106)) 123456 5 || fail "the GTK color dropped on well 3"
wait_for_line "$TEST_TMP/source.out" '^drag-end$' 10 || fail "GTK's drag did not end"
grep -qx 'served application/x-color' "$TEST_TMP/source.out" ||
	fail "the picker did not ask for the color: $(cat "$TEST_TMP/source.out")"
! grep -q '^served text' "$TEST_TMP/source.out" || fail "the picker asked for the text too"

# GTK's color button: it onto well 4, and the preview onto it.
start_peer button button 0 0 43947 52685 61423 65535
read -r bx by < <(find_on_weston find_block.py abcdef 30 30) || fail "GTK's color button is not in sight"
drag $((bx + 15)) $((by + 15)) $((ox + 140)) $((oy + 110)) "$TEST_TMP/button.out" '^action [1-9]'
wait_for_pixel $((ox + 136)) $((oy + 106)) abcdef 5 || fail "GTK's color button dropped on well 4"
drag $((ox + 355)) $((oy + 45)) $((bx + 15)) $((by + 15)) "$TEST_TMP/button.out" '^over 0$'
wait_for_line "$TEST_TMP/button.out" '^color-set 13107 52171 26214 65535$' 10 ||
	fail "the preview dropped on GTK's color button: $(cat "$TEST_TMP/button.out")"

# The compositor leaves the keyboard to nobody after a drag: a click gives it back.
click_at $((ox + 200)) $((oy + 4))
xdotool key ctrl+q
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
