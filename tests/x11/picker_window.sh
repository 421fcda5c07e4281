#!/bin/bash
# The picker's window on a bare X server: its properties, the first frame's pixels, and
# both ways out (Ctrl+Q and the close box) ending the program with status 0.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home

start_picker

[ "$(prop "$PICKER_WIN" WM_NAME)" = '"Quelva"' ] || fail "WM_NAME is $(prop "$PICKER_WIN" WM_NAME)"
[ "$(prop "$PICKER_WIN" _NET_WM_NAME)" = '"Quelva"' ] ||
	fail "_NET_WM_NAME is $(prop "$PICKER_WIN" _NET_WM_NAME)"
[ "$(prop "$PICKER_WIN" WM_CLASS)" = '"quelva", "Quelva"' ] ||
	fail "WM_CLASS is $(prop "$PICKER_WIN" WM_CLASS)"
[ "$(prop "$PICKER_WIN" _NET_WM_PID)" = "$PICKER_PID" ] ||
	fail "_NET_WM_PID is $(prop "$PICKER_WIN" _NET_WM_PID), the program is $PICKER_PID"

# Fixed size: the minimum and the maximum are both the content area, 401 x 131.
hints=$(xprop -id "$PICKER_WIN" WM_NORMAL_HINTS)
grep -q 'minimum size: 401 by 131' <<<"$hints" || fail "no minimum size 401x131: $hints"
grep -q 'maximum size: 401 by 131' <<<"$hints" || fail "no maximum size 401x131: $hints"
[ "$(window_size "$PICKER_WIN")" = "401 131" ] || fail "window is $(window_size "$PICKER_WIN")"
# Neither resizable nor zoomable: the Motif hints offer no resize (2) and no maximize (16).
read -r mflags mfunctions _ < <(prop "$PICKER_WIN" _MOTIF_WM_HINTS | tr -d ,)
((mflags & 1)) && ((!(mfunctions & 18))) ||
	fail "_MOTIF_WM_HINTS allow resizing or maximizing: $(prop "$PICKER_WIN" _MOTIF_WM_HINTS)"
# With no window manager the requested position stands.
[ "$OX $OY" = "200 200" ] || fail "content area at $OX $OY, not 200 200"

# Both icons, pixel for pixel the palette colors the resource block's pictures use.
icons=$(xprop -id "$PICKER_WIN" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON |
	python3 "$PEERS_DIR/wm_icon.py") || fail "no readable _NET_WM_ICON"
grep -qx '16x16 006633=34 339866=104 33cb66=22 clear=96' <<<"$icons" ||
	fail "no 16 px icon with the mini picture: $icons"
grep -qx '32x32 006633=218 339866=385 33cb66=51 clear=370' <<<"$icons" ||
	fail "no 32 px icon with the large picture: $icons"

# The first frame, on the gray background (216): bevels toned halfway toward it, so the
# grays 184, 96, 255 and 216 show as c8, 9c, eb and d8.
expect_pixels 5 "first frame" \
	45 90 d8d8d8 395 50 d8d8d8 \
	320 10 c8c8c8 321 11 9c9c9c 355 80 ebebeb 355 79 d8d8d8 390 45 ebebeb 355 45 000000 \
	50 10 c8c8c8 51 11 9c9c9c 200 30 ebebeb 309 20 ebebeb \
	152 20 640000 152 45 006400 152 70 000064 309 45 ebebeb 52 12 000000 307 28 ff0000 \
	20 110 000000 10 100 d8d8d8 30 120 d8d8d8 20 100 c8c8c8 \
	380 110 000000 370 100 d8d8d8
# Columns near the value (0) stop short, one row more each, to leave the marker's notch.
expect_pixels 2 "gradient notch at value 0" 52 19 000000 53 20 010000 60 27 080000 61 28 090000

quit_picker
[ -f "$SETTINGS_FILE" ] || fail "Ctrl+Q wrote no settings file"

# The close box: WM_DELETE_WINDOW, as a window manager sends it.
rm -f "$SETTINGS_FILE"
start_picker
close_window "$PICKER_WIN"
expect_exit WM_DELETE_WINDOW
[ -f "$SETTINGS_FILE" ] || fail "the close box wrote no settings file"

# Ctrl+W asks the window to close, as its close box does.
rm -f "$SETTINGS_FILE"
start_picker
key_in_picker ctrl+w
expect_exit Ctrl+W
[ -f "$SETTINGS_FILE" ] || fail "Ctrl+W wrote no settings file"
echo "picker window: ok"
