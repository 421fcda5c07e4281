#!/bin/bash
# The picker under sway (wlroots): the compositor decorates it (xdg-decoration:
# no title bar of ours); its pixels are the in-memory host's frame at scale 1;
# when the output's scale becomes 1.5 while it runs it is drawn at 2 and shown
# at its size in units, and at scale 2 it is the frame at 2 again.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"
require_tools identify compare convert

start_sway 'focus_on_window_activation focus'
"$FRAME" 1 "$TEST_TMP/expected1.png" || fail "no headless frame at scale 1"
"$FRAME" 2 "$TEST_TMP/expected2.png" || fail "no headless frame at scale 2"

WAYLAND_DEBUG=client run_bg "$QUELVA"
pid=$LAST_PID
trace=$TEST_TMP/quelva.err
read -r x y w h _ geometry < <(wait_for_sway_window Quelva 15) || fail "no window"
[ "$w x $h" = "401 x 131" ] || fail "the window is $w x $h"
# The whole surface is the content: no bar of ours above it.
[ "$geometry" = 131 ] || fail "the window's geometry is $geometry tall"
grep -q 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)' "$trace" ||
	fail "the compositor did not take the decoration"
! grep -q 'get_subsurface' "$trace" || fail "a title bar of our own was made"
wait_for_grim "$x" "$y" "$TEST_TMP/expected1.png" 1 15 || fail "the window's pixels at scale 1"

# sway tells clients of a fractional output the next whole scale.
# sway keeps a floating window's place when the output shrinks: put it back.
swaymsg -q output HEADLESS-1 scale 1.5
swaymsg -q '[app_id=Quelva] move position 20 20'
for ((tries = 0; tries < 100; tries++)); do
	grep -q 'set_buffer_scale(2)' "$trace" && break
	sleep 0.1
done
grep -q 'set_buffer_scale(2)' "$trace" || fail "no buffer scale 2 on an output of 1.5:" \
	"$(grep -E 'wl_output|enter|leave|frame|done|commit' "$trace" | tail -n 12)"
grep -q 'create_buffer(new id wl_buffer@[0-9]*, 0, 802, 262, 3208' "$trace" ||
	fail "not drawn at 2 on an output of 1.5"
read -r x y w h _ geometry < <(sway_window Quelva)
[ "$w x $h" = "401 x 131" ] || fail "the window is $w x $h at 1.5"
# 1.5 x 401 x 131 device pixels, give or take the rounding of its edges.
grim -g "$x,$y ${w}x$h" "$TEST_TMP/shown.png"
read -r sw sh < <(identify -format '%w %h\n' "$TEST_TMP/shown.png")
((sw >= 601 && sw <= 602 && sh >= 196 && sh <= 197)) || fail "the window is shown $sw x $sh at 1.5"

swaymsg -q output HEADLESS-1 scale 2
swaymsg -q '[app_id=Quelva] move position 20 20'
for ((tries = 0; tries < 50; tries++)); do
	read -r x y w h _ geometry < <(sway_window Quelva)
	wait_for_grim "$x" "$y" "$TEST_TMP/expected2.png" 2 1 2>/dev/null && break
done
wait_for_grim "$x" "$y" "$TEST_TMP/expected2.png" 2 1 || fail "the window's pixels at scale 2"

kill "$pid"
wait_for_exit "$pid" 10 || fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$trace" || fail "protocol errors"
echo PASS
