#!/bin/bash
# Drops from GTK 3 on a kit window on Wayland, as the window receives them:
# text with its trailing NULs gone, at the point where the button came up; a
# peer that stalls leaves the window answering and drops nothing after a
# while; data beyond the limit drops nothing.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
HOSTDEMO=$BUILD_DIR/tests/x11/hostdemo
[ -x "$HOSTDEMO" ] || skip "hostdemo is not built"
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"
GTK_PEER=$SOURCE_DIR/tests/x11/peers/gtk_peer.py

start_xvfb -screen 0 2048x1536x24
start_weston --width=1000 --height=700

run_bg "$HOSTDEMO"
demo_pid=$LAST_PID
demo_out=$TEST_TMP/hostdemo.out
wait_for_line "$demo_out" '^ready$' 10 || fail "hostdemo did not start"
# The pad, 200 x 60 at (0, 40) of the window the kit places at (100, 120).
read -r px py < <(find_on_weston find_block.py 204080 200 60) || fail "hostdemo's pad is not in sight"

# drop NAME ENV... -- TYPES... : a GTK source of #123456 in TYPES with the
# environment ENV, dragged onto the pad's point (100, 30); released once the
# window has taken the drag.
drop()
{
	local name=$1 i sx sy
	shift
	local env=()
	while [ "$1" != -- ]; do
		env+=("$1")
		shift
	done
	shift
	[ -n "${PEER_PID:-}" ] && kill "$PEER_PID" 2>/dev/null
	env GDK_BACKEND=wayland NO_AT_BRIDGE=1 "${env[@]}" "$PYTHON" "$GTK_PEER" source 0 0 \
		4626 13364 22102 65535 "$@" >"$TEST_TMP/$name.out" 2>"$TEST_TMP/$name.err" &
	PEER_PID=$!
	track_pid "$PEER_PID"
	wait_for_line "$TEST_TMP/$name.out" '^ready$' 10 || fail "GTK ($name) did not start"
	read -r sx sy < <(find_on_weston find_block.py 123456 90 90) || fail "GTK's source ($name) is not in sight"
	move_to $((sx + 50)) $((sy + 50))
	xdotool mousedown 1
	for ((i = 1; i <= 10; i++)); do
		move_to $((sx + 50 + (px + 100 - sx - 50) * i / 10)) $((sy + 50 + (py + 30 - sy - 50) * i / 10))
	done
	wait_for_line "$TEST_TMP/$name.out" '^action [1-9]' 10 ||
		fail "the window did not take the drag ($name): $(cat "$TEST_TMP/$name.out")"
	xdotool mouseup 1
}

# Text: two NULs after it, which the window does not get.
drop text GTK_PEER_PAD=2 -- "text/plain;charset=utf-8"
wait_for_line "$demo_out" '^drop 200 190 text #123456$' 10 ||
	fail "the text drop: $(grep drop "$demo_out")"

# A peer that stalls: the window answers a click meanwhile, and drops nothing.
drop stall GTK_PEER_STALL=8 -- application/x-color
wait_for_line "$TEST_TMP/stall.out" '^asked application/x-color$' 10 || fail "the stalled peer was not asked"
drops=$(grep -c '^drop' "$demo_out")
click_at $((px + 20)) $((py + 20))
wait_for_line "$demo_out" '^down ' 10 || fail "the window did not answer during the stall"
! grep -q '^served' "$TEST_TMP/stall.out" || fail "the peer stalled too briefly to tell"
wait_for_line "$TEST_TMP/stall.out" '^drag-end$' 20 || fail "the stalled drag did not end"
[ "$(grep -c '^drop' "$demo_out")" = "$drops" ] || fail "a drop after the stall: $(tail -n 3 "$demo_out")"

# More than the limit: nothing is dropped, though the text would be whole
# once its NULs were gone.
drop huge GTK_PEER_PAD=100000 -- "text/plain;charset=utf-8"
wait_for_line "$TEST_TMP/huge.out" '^drag-end$' 20 || fail "the oversized drag did not end"
[ "$(grep -c '^drop' "$demo_out")" = "$drops" ] || fail "an oversized drop: $(tail -n 3 "$demo_out")"

# A color, once more, arrives whole.
drop color -- application/x-color
wait_for_line "$demo_out" '^drop 200 190 color 18 52 86 255$' 10 ||
	fail "the color drop: $(grep drop "$demo_out")"
kill -0 "$demo_pid" 2>/dev/null || fail "hostdemo ended: $(tail -n 5 "$TEST_TMP/hostdemo.err")"
! grep -i "protocol error" "$TEST_TMP/hostdemo.err" || fail "protocol errors"
echo PASS
