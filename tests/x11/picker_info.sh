#!/bin/bash
# The Color Info window of the real picker: Ctrl+I opens it beside the picker, a color
# typed in its field becomes the current color, a click on a row copies the row's text, a
# secondary click makes the row's format the one Copy Color writes, and both the format
# and the open window come back at the next start.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home

# find_info : the Color Info window's id in INFO_WIN, its content's origin in IX, IY.
find_info()
{
	INFO_WIN=$(wait_for_window "Color Info" 10) || fail "$1 showed no Color Info window"
	read -r IX IY < <(window_origin "$INFO_WIN")
}

# in_info X Y : the screen point of a point of the Color Info window.
in_info()
{
	echo $((IX + $1)) $((IY + $2))
}

# expect_info_pixels LABEL X Y RRGGBB ... : as expect_pixels, in the Color Info window.
expect_info_pixels()
{
	local label=$1
	shift
	local ox=$OX oy=$OY
	OX=$IX OY=$IY
	expect_pixels 5 "$label" "$@"
	OX=$ox OY=$oy
}

# The rows' middles, 18 pixels apart from the first (hex) at y 47.
row_y()
{
	echo $((47 + 18 * $1))
}

start_picker
key_in_picker ctrl+i
find_info "Ctrl+I"
[ "$IX" -gt "$((OX + 400))" ] && [ "$IY" = "$OY" ] ||
	fail "the Color Info window is at $IX,$IY, not beside the picker at $OX,$OY"
hints=$(xprop -id "$INFO_WIN" WM_NORMAL_HINTS)
grep -q "minimum size" <<<"$hints" && grep -q "maximum size" <<<"$hints" ||
	fail "the Color Info window can be resized: $hints"

# The field has the keyboard when the window opens. Without a window manager the
# keyboard follows the pointer.
move_to $(in_info 200 20)
xdotool windowfocus "$INFO_WIN"
xdotool type --delay 40 'hsl(210, 50%, 40%)'
xdotool key Return
expect_pixels 5 "hsl(210, 50%, 40%) typed in the Color Info field" 355 45 336699
# The contrast swatches: the color on the background, on white and on black.
expect_info_pixels "the contrast swatches" 30 264 336699 16 250 d8d8d8 16 318 ffffff 16 386 000000

own_clipboard "marker"
press_at $(in_info 200 "$(row_y 1)")
expect_clipboard "rgb(51, 102, 153)" "a click on the rgb row"

own_clipboard "marker"
key_in_picker ctrl+shift+c
expect_clipboard "#336699" "Ctrl+Shift+C before any format was chosen"
press_at $(in_info 200 "$(row_y 4)") 3
own_clipboard "marker"
key_in_picker ctrl+shift+c
expect_clipboard "hsl(210, 50%, 40%)" "Ctrl+Shift+C with hsl chosen"
quit_picker

# The window was open at the quit: it comes back, and so does the format.
start_picker
find_info "a start after a quit with the window open"
own_clipboard "marker"
key_in_picker ctrl+shift+c
expect_clipboard "hsl(210, 50%, 40%)" "Ctrl+Shift+C after a restart"

# Back to hex and the window closed: the file is byte for byte the classic picker's.
press_at $(in_info 200 "$(row_y 0)") 3
close_window "$INFO_WIN"
wait_for_gone "$INFO_WIN" 5 || fail "the Color Info window did not close"
kill -0 "$PICKER_PID" 2>/dev/null || fail "closing the Color Info window ended the picker"
quit_picker
wells=()
for i in $(seq 0 12); do wells+=("$i=000000ff"); done
python3 "$PEERS_DIR/settings_file.py" write "$TEST_TMP/classic" "${wells[@]}" color=336699ff \
	back=d8d8d8ff mode=int:2
cmp -s "$SETTINGS_FILE" "$TEST_TMP/classic" ||
	fail "at hex with the window closed the settings file is not the classic one:" \
		"$(python3 "$PEERS_DIR/settings_file.py" read "$SETTINGS_FILE" | tr '\n' ' ')"

# A start with the window closed opens none: by the time a copy has gone through the
# picker, a window opened at start would have been asked for.
start_picker
own_clipboard "marker"
key_in_picker ctrl+shift+c
expect_clipboard "#336699" "Ctrl+Shift+C after a restart at hex"
[ -z "$(xdotool search --name '^Color Info$' 2>/dev/null)" ] ||
	fail "the Color Info window came back though it was closed"
quit_picker
echo "picker info: ok"
