#!/bin/bash
# Drag and drop between the picker and Qt 5 programs: the preview dropped on a Qt window
# arrives as a color and as text; a Qt color dropped on the preview and on a well sets
# them, and Qt hears that the copy was done.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
PYTHON=$(python_with PyQt5.QtWidgets) || exit
start_xvfb
use_fresh_home
peer_env
QT_PEER=$PEERS_DIR/qt_peer.py

# start_peer NAME TITLE ARGS... : a Qt peer with its output in $TEST_TMP/NAME.out.
start_peer()
{
	local name=$1 title=$2
	shift 2
	"$PYTHON" "$QT_PEER" "$@" >"$TEST_TMP/$name.out" 2>"$TEST_TMP/$name.err" &
	track_pid $!
	wait_for_window "$title" 10 >/dev/null || fail "the Qt $name did not show: $(cat "$TEST_TMP/$name.err")"
	wait_for_line "$TEST_TMP/$name.out" '^ready$' 10 || fail "the Qt $name is not ready"
}

start_picker
start_peer target "qt drop target" target 200 450

# Out: red 51, green 203, blue 102; the preview onto the Qt window.
click_in_picker 103 20
click_in_picker 255 45
click_in_picker 154 70
expect_pixels 5 "color set with the sliders" 355 45 33cb66
drag_between $(at 355 45) 300 500
wait_for_line "$TEST_TMP/target.out" '^drop end$' 10 ||
	fail "the Qt window got no drop: $(cat "$TEST_TMP/target.out")"
grep -qx 'drop color #33cb66 255' "$TEST_TMP/target.out" ||
	fail "Qt did not get the color: $(cat "$TEST_TMP/target.out")"
grep -qx 'drop text #33cb66' "$TEST_TMP/target.out" ||
	fail "Qt did not get the text: $(cat "$TEST_TMP/target.out")"

# In: a Qt color (with text beside it) onto well 5, then onto the blue slider, which makes
# it the current color.
start_peer source "qt drag source" source 700 400 52 200 17 255 "#34c811"
drops=(
	"well 5" 170 110 "170 110 34c811 355 45 33cb66"
	"the blue slider" 200 70 "355 45 34c811 152 20 64c811"
)
for ((i = 0; i < ${#drops[@]}; i += 4)); do
	drag_from_peer "$TEST_TMP/source.out" 750 450 $(at "${drops[i + 1]}" "${drops[i + 2]}")
	# shellcheck disable=SC2086
	expect_pixels 5 "a Qt color dropped on ${drops[i]}" ${drops[i + 3]}
done
expect_fields 52 200 17
# Qt reports each finished drag; 1 is Qt::CopyAction, what the picker accepted.
for ((tries = 0; tries < 50; tries++)); do
	[ "$(grep -c '^drag-result' "$TEST_TMP/source.out")" = 2 ] && break
	sleep 0.1
done
[ "$(grep -cx 'drag-result 1' "$TEST_TMP/source.out")" = 2 ] ||
	fail "Qt did not see both drops as copies: $(cat "$TEST_TMP/source.out")"

quit_picker
echo "Qt interop: ok"
