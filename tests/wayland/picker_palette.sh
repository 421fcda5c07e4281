#!/bin/bash
# The wells as a palette through the Wayland clipboard under weston: Copy Wells pasted by
# a GTK entry as a GIMP palette, and Paste Wells of the list of colors GTK copies.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] && [ -x "$FRAME" ] || skip "the programs are not built"
PYTHON=$(python_with gi) || exit
"$PYTHON" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
	2>/dev/null || skip "no GTK 3 for python3 (gir1.2-gtk-3.0)"

start_xvfb -screen 0 2048x1536x24
start_weston --shell=kiosk-shell.so --width=900 --height=600
"$FRAME" 1 "$TEST_TMP/expected.png" || fail "no headless frame"
read -r w h < <(identify -format '%w %h\n' "$TEST_TMP/expected.png")
ox=$((WESTON_X + (900 - w) / 2))
oy=$((WESTON_Y + (600 - h) / 2))

run_bg "$QUELVA"
pid=$LAST_PID
wait_for_image "$ox" "$oy" "$TEST_TMP/expected.png" 15 || fail "the window did not show"

# choose DOWNS WHAT : the menu item that many steps from the top.
choose()
{
	local keys=() k
	for ((k = 0; k < $1; k++)); do keys+=(Down); done
	click_at $((ox + 150)) $((oy + h - 35)) 3
	wait_for_pixel $((ox + 200)) $((oy + h + 60)) d8d8d8 5 || fail "the menu did not open for $2"
	xdotool key --delay 40 "${keys[@]}" Return
	wait_for_pixel $((ox + 200)) $((oy + h + 60)) 000000 5 || fail "$2 left the menu open"
}

choose 6 "Copy Wells"
GDK_BACKEND=wayland NO_AT_BRIDGE=1 run_bg "$PYTHON" "$(dirname "$0")/peers/gtk_clipboard.py" \
	"#ff0000, #008080"
peer_out=$TEST_TMP/$(basename "$PYTHON").out
wait_for_output "$peer_out" "pasted: GIMP Palette" 15 || fail "GTK did not paste the wells"
grep -qx 'Name: Quelva' "$peer_out" || fail "the palette GTK pasted: $(cat "$peer_out")"
[ "$(grep -c $'^  0   0   0\tWell [0-9]*$' "$peer_out")" = 13 ] ||
	fail "the palette's rows GTK pasted: $(cat "$peer_out")"
wait_for_output "$peer_out" "copied" 5 || fail "GTK did not copy"

# weston's kiosk shell gives the keyboard back with a click.
click_at $((ox + 300)) $((oy + h - 4))
choose 7 "Paste Wells"
wait_for_pixel $((ox + 20)) $((oy + 110)) ff0000 5 || fail "well 0 after Paste Wells"
wait_for_pixel $((ox + 50)) $((oy + 110)) 008080 5 || fail "well 1 after Paste Wells"
wait_for_pixel $((ox + 80)) $((oy + 110)) 000000 5 || fail "well 2 after Paste Wells"

xdotool key ctrl+q
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
echo PASS
