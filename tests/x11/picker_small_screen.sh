#!/bin/bash
# A screen smaller than the picker, with an 8-bit TrueColor default visual (3-3-2): the
# window moves up until it fits and keeps its left edge on the screen, and it is drawn
# through that visual rather than left black. A screen with no TrueColor visual at all (an
# 8-bit PseudoColor one) is refused at start with one line and status 1, no window shown.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb -screen 0 320x200x8 -cc 4
use_fresh_home
xdpyinfo | grep -q 'dimensions: *320x200 pixels' || skip "Xvfb did not make a 320x200 screen"

# The background d8d8d8 in 3-3-2 reads back as dadaff.
start_picker dadaff
[ "$OX $OY" = "0 69" ] || fail "the window is at $OX $OY, not 0 69"
xwininfo -id "$PICKER_WIN" | grep -q 'Depth: 8' ||
	fail "the window does not use the 8-bit visual: $(xwininfo -id "$PICKER_WIN" | grep -E 'Depth|Visual')"
expect_pixels 5 "the picker in 3-3-2" 20 110 000000 300 20 ff0000 300 45 00ff00 300 70 0000ff
close_window "$PICKER_WIN"
expect_exit "the close box"

start_xvfb -screen 0 1024x768x8
xdpyinfo | grep -q 'default visual id:' || fail "xdpyinfo does not answer on $DISPLAY"
xdpyinfo | grep -A3 'visual id:' | grep -q 'class: *PseudoColor' ||
	skip "Xvfb made no PseudoColor visual"
timeout -s KILL 20 "$QUELVA" >"$TEST_TMP/pseudo.out" 2>"$TEST_TMP/pseudo.err"
status=$?
[ "$status" = 1 ] || fail "on a PseudoColor screen quelva ended with status $status, not 1"
[ "$(wc -l <"$TEST_TMP/pseudo.err")" = 1 ] && grep -q 'TrueColor' "$TEST_TMP/pseudo.err" ||
	fail "on a PseudoColor screen quelva said: $(cat "$TEST_TMP/pseudo.err")"
[ -z "$(xdotool search --name '^Quelva$' 2>/dev/null)" ] || fail "a window was made on it"
echo "picker small screen: ok"
