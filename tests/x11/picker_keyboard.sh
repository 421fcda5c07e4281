#!/bin/bash
# The picker from the keyboard alone, without a single pointer event: type a color into
# the fields, store it into well 2, store another into well 5, recall well 2, copy it.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home
start_picker

# keys KEY... : type into the picker, which holds the keyboard without the pointer's help.
keys()
{
	xdotool key --delay 40 "$@"
}

# Xvfb puts the pointer in the middle of the screen, clear of the window: it stays there.
read -r PX PY < <(xdotool getmouselocation --shell | awk -F= '/^[XY]=/ {printf "%s ", $2}')
xdotool windowfocus --sync "$PICKER_WIN" || fail "the picker did not take the keyboard"

# Fields, then the three sliders, the preview, well 1; Right to well 2.
keys Tab 2 0 0 Tab 1 0 0 Tab 5 0 Tab Tab Tab Tab Tab Right
expect_pixels 5 "typed 200 100 50" 355 45 c86432 40 100 0000e5
keys shift+Return
expect_pixels 5 "Shift+Return on well 2" 50 110 c86432

# Back to the red field: well 1, the preview, three sliders, three fields.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
keys 1 0 Tab 2 0 Tab 3 0 Tab Tab Tab Tab Tab Right Right Right Right
expect_pixels 5 "typed 10 20 30, on well 5" 355 45 0a141e 130 100 0000e5 40 100 d8d8d8
keys Insert
expect_pixels 5 "Insert on well 5" 140 110 0a141e 50 110 c86432

keys Left Left Left space
expect_pixels 5 "Space on well 2" 355 45 c86432 140 110 0a141e

own_clipboard "marker"
keys Left ctrl+c
for ((tries = 0; tries < 50; tries++)); do
	text=$(clipboard_get 2>/dev/null) && [ "$text" = "#000000" ] && break
	sleep 0.1
done
[ "$text" = "#000000" ] || fail "Ctrl+C on well 1 copied '$text'"

read -r QX QY < <(xdotool getmouselocation --shell | awk -F= '/^[XY]=/ {printf "%s ", $2}')
[ "$PX $PY" = "$QX $QY" ] || fail "the pointer moved from $PX $PY to $QX $QY"
xdotool key ctrl+q
expect_exit Ctrl+Q
echo "picker keyboard: ok"
