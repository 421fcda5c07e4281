#!/bin/bash
# The picker on Wayland under weston: a slider dragged beyond the window keeps
# following the pointer while the button is held; typing into a field; copy to
# and paste from a GTK entry through the compositor's clipboard; Ctrl+Q saves
# the settings and ends the program.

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

# preview RRGGBB LABEL : the preview shows the color.
preview()
{
	wait_for_pixel $((ox + 355)) $((oy + 45)) "$1" 5 || fail "the preview after $2"
}

# Typing: the green field, its text replaced.
click_at $((ox + 25)) $((oy + 46))
xdotool key --delay 40 ctrl+a 5 1 Return
preview 003300 "typing 51 into the green field"

# Copy the field's text; a GTK entry pastes it, then offers its own.
xdotool key --delay 40 ctrl+a ctrl+c
GDK_BACKEND=wayland NO_AT_BRIDGE=1 run_bg "$PYTHON" "$(dirname "$0")/peers/gtk_clipboard.py" 204
peer_out=$TEST_TMP/$(basename "$PYTHON").out
wait_for_output "$peer_out" "pasted: 51" 15 || fail "GTK did not paste our copy"
wait_for_output "$peer_out" "copied" 5 || fail "GTK did not copy"
click_at $((ox + 25)) $((oy + 70))
xdotool key --delay 40 ctrl+a ctrl+v Return
preview 0033cc "pasting 204 from GTK into the blue field"

# The red slider, pressed near its start and dragged far to the right of the
# window; the pointer stays there, so the value the release leaves is 255.
move_to $((ox + 60)) $((oy + 20))
xdotool mousedown 1
move_to $((ox + w + 150)) $((oy + 20))
preview ff33cc "a drag beyond the window"
xdotool mouseup 1

xdotool key ctrl+q
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$TEST_TMP/quelva.err" || fail "protocol errors"
settings=$("$PYTHON" "$SOURCE_DIR/tests/x11/peers/settings_file.py" read "$XDG_CONFIG_HOME/Quelva")
grep -qx "color=ff33ccff" <<<"$settings" || fail "the saved color: $settings"
echo PASS
