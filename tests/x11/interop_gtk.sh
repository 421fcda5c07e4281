#!/bin/bash
# Drag and drop between the picker and GTK 3 programs: the preview dropped on GTK zones
# that each take one type (the color and the four text types), and GTK colors dropped on
# a well, the preview and the background; text alone changes nothing.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"
start_xvfb
use_fresh_home
peer_env
GTK_PEER=$PEERS_DIR/gtk_peer.py
TYPES=(application/x-color UTF8_STRING "text/plain;charset=utf-8" text/plain STRING)

# start_peer NAME TITLE ARGS... : a GTK peer with its output in $TEST_TMP/NAME.out.
start_peer()
{
	local name=$1 title=$2
	shift 2
	"$PYTHON" "$GTK_PEER" "$@" >"$TEST_TMP/$name.out" 2>"$TEST_TMP/$name.err" &
	track_pid $!
	wait_for_window "$title" 10 >/dev/null || fail "the GTK $name did not show: $(cat "$TEST_TMP/$name.err")"
	wait_for_line "$TEST_TMP/$name.out" '^ready$' 10 || fail "the GTK $name is not ready"
}

start_picker
start_peer target "gtk drop target" target 200 450 "${TYPES[@]}"

# Out: red 51, green 203, blue 102, then the preview onto each zone in turn.
click_in_picker 103 20
click_in_picker 255 45
click_in_picker 154 70
expect_pixels 5 "color set with the sliders" 355 45 33cb66
read -r px py < <(at 355 45)
for i in "${!TYPES[@]}"; do
	drag_between "$px" "$py" $((250 + 100 * i)) 500
	if [ "$i" = 0 ]; then
		want="^drop 0 application/x-color x-color 13107 52171 26214 65535$"
	else
		want="^drop $i ${TYPES[i]} text #33cb66$"
	fi
	wait_for_line "$TEST_TMP/target.out" "$want" 10 ||
		fail "dropping the preview on the ${TYPES[i]} zone; GTK printed:" \
			"$(cat "$TEST_TMP/target.out" "$TEST_TMP/target.err")"
done
[ "$(grep -c '^drop' "$TEST_TMP/target.out")" = "${#TYPES[@]}" ] ||
	fail "the GTK target saw other drops: $(cat "$TEST_TMP/target.out")"
expect_pixels 2 "after dragging out" 355 45 33cb66

# In: 16-bit channels that rounding and truncating to 8 bits tell apart
# (13264 -> 52, 51520 -> 200, 4369 -> 17).
start_peer source "gtk drag source" source 700 400 13264 51520 4369 65535 \
	application/x-color UTF8_STRING
drops=(
	"well 3" 110 110 "110 110 34c811 355 45 33cb66"
	"the corner of well 1" 40 100 "50 110 34c811 80 110 000000 20 110 000000"
	"the preview" 355 45 "355 45 34c811 152 20 64c811"
	"the background" 200 90 "45 90 34c811 320 10 76c064 355 45 34c811"
)
for ((i = 0; i < ${#drops[@]}; i += 4)); do
	seen=$(wc -l <"$TEST_TMP/source.out")
	drag_from_peer "$TEST_TMP/source.out" 750 450 $(at "${drops[i + 1]}" "${drops[i + 2]}")
	# shellcheck disable=SC2086
	expect_pixels 5 "a GTK color dropped on ${drops[i]}" ${drops[i + 3]}
	# The next press starts a drag only once GTK has closed this one.
	wait_for_new_line "$TEST_TMP/source.out" "$seen" '^drag-end$' 10 ||
		fail "the drag onto ${drops[i]} never ended: $(cat "$TEST_TMP/source.out")"
done
grep -q '^served application/x-color$' "$TEST_TMP/source.out" ||
	fail "the picker never asked GTK for application/x-color: $(cat "$TEST_TMP/source.out")"
expect_fields 52 200 17

# Text alone is not a color: a well keeps its color.
start_peer text-source "gtk drag source" source 700 550 13264 51520 4369 65535 \
	UTF8_STRING text/plain
drag_between 750 600 $(at 140 110)
wait_for_line "$TEST_TMP/text-source.out" '^drag-end$' 10 || fail "the text drag never ended"
# A color dropped on well 5 afterwards shows once the text drop has been handled too.
drag_from_peer "$TEST_TMP/source.out" 750 450 $(at 170 110)
expect_pixels 5 "text dropped on well 4, then a color on well 5" 140 110 000000 170 110 34c811

# drag_out X Y BUTTON PATTERN WHAT : drag from a window point to the x-color zone with a
# button; the zone must print a new line matching PATTERN.
drag_out()
{
	local seen
	seen=$(wc -l <"$TEST_TMP/target.out")
	drag_between $(at "$1" "$2") 250 500 "$3"
	wait_for_new_line "$TEST_TMP/target.out" "$seen" "$4" 10 ||
		fail "$5: $(tail -n +$((seen + 1)) "$TEST_TMP/target.out")"
}

# The secondary button drags a well as the primary one does.
drag_out 110 110 3 "^drop 0 application/x-color x-color 13364 51400 4369 65535$" 	"well 3 dragged with the secondary button"

# A drop that differs from the current color only in alpha changes nothing, not even the
# alpha the preview drags; a new color brings its alpha along.
start_peer alpha-source "gtk drag source" source 850 400 13264 51520 4369 32768 	application/x-color
drag_from_peer "$TEST_TMP/alpha-source.out" 900 450 $(at 355 45)
wait_for_line "$TEST_TMP/alpha-source.out" '^drag-end$' 10 || fail "the alpha drag never ended"
drag_out 355 45 1 "^drop 0 application/x-color x-color 13364 51400 4369 65535$" 	"the preview after a drop of its own color with alpha 128"
start_peer new-source "gtk drag source" source 850 550 257 514 771 32768 application/x-color
drag_from_peer "$TEST_TMP/new-source.out" 900 600 $(at 355 45)
expect_pixels 5 "a half-transparent color dropped on the preview" 355 45 010203
drag_out 355 45 1 "^drop 0 application/x-color x-color 257 514 771 32896$" 	"the preview after a drop of a new color with alpha 128"

quit_picker
echo "GTK interop: ok"
