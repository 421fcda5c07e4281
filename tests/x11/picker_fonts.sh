#!/bin/bash
# The picker with its face unusable: a damaged face file and fontconfig knowing no font
# leave the bitmap font, a missing one a desktop face; either way every field, the menu
# and an alert show text. Then face files truncated and overwritten while the picker runs
# and measures text for menus and alerts: it must go on.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
desktop_face=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$desktop_face" ] || skip "$desktop_face is not installed"
start_xvfb
use_fresh_home

fonts=$TEST_TMP/fonts
mkdir -p "$fonts/dir"
cp "$desktop_face" "$fonts/dir/desktop.ttf"
cat >"$fonts/one.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$fonts/dir</dir><cachedir>$fonts/cache</cachedir></fontconfig>
CONF
cat >"$fonts/none.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><cachedir>$fonts/cache</cachedir></fontconfig>
CONF
head -c 100000 "$desktop_face" >"$fonts/damaged.ttf"

# ink X Y W H... : the dark pixels in each rectangle of the screen.
ink()
{
	import -window root -depth 8 "ppm:$TEST_TMP/ink.ppm" 2>/dev/null
	python3 "$PEERS_DIR/ink.py" "$TEST_TMP/ink.ppm" "$@"
}

# expect_ink LABEL X Y W H : the rectangle of the screen shows text.
expect_ink()
{
	local label=$1 tries count
	shift
	for ((tries = 0; tries < 20; tries++)); do
		count=$(ink "$@")
		((count > 3)) && return 0
		sleep 0.25
	done
	fail "$label shows no text"
}

# open_about : About... from the menu; the alert's id in ALERT.
open_about()
{
	local id tries
	open_menu
	menu_keys Up Up Return
	for ((tries = 0; tries < 50; tries++)); do
		for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
			if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _WINDOW_TYPE_DIALOG; then
				ALERT=$id
				return 0
			fi
		done
		sleep 0.1
	done
	fail "About... opened no alert"
}

# close_about : Enter closes the alert.
close_about()
{
	local ax ay aw ah
	read -r ax ay < <(window_origin "$ALERT")
	read -r aw ah < <(window_size "$ALERT")
	move_to $((ax + aw / 2)) $((ay + ah / 2))
	xdotool windowfocus "$ALERT" key Return
	wait_for_gone "$ALERT" 5 || fail "Enter did not close the alert"
}

# expect_text_everywhere HOW : each field, the menu and an alert show text.
expect_text_everywhere()
{
	local i mx my mw mh ax ay aw ah
	for i in 0 1 2; do
		expect_ink "$1: field $i" $((OX + 13)) $((OY + 13 + 25 * i)) 24 16
	done
	open_menu
	read -r mx my < <(window_origin "$MENU")
	read -r mw mh < <(window_size "$MENU")
	expect_ink "$1: the menu" "$mx" "$my" "$mw" "$mh"
	menu_keys Escape
	wait_for_gone "$MENU" 5 || fail "Escape did not close the menu"
	open_about
	read -r ax ay < <(window_origin "$ALERT")
	read -r aw ah < <(window_size "$ALERT")
	expect_ink "$1: the alert" "$ax" "$ay" "$aw" "$ah"
	close_about
}

for case in "damaged.ttf none.conf" "missing.ttf one.conf" "dir one.conf"; do
	read -r face config <<<"$case"
	QUELVA_FACE_FILE=$fonts/$face FONTCONFIG_FILE=$fonts/$config start_picker
	expect_text_everywhere "face $face, fontconfig $config"
	quit_picker
done

# The face in use changes on disk: once the interface face, once a desktop face from
# fontconfig. Each change is followed by text that was never measured before.
cp "$desktop_face" "$fonts/face.ttf"
for case in "face.ttf none.conf $fonts/face.ttf" "missing.ttf one.conf $fonts/dir/desktop.ttf"; do
	read -r face config changing <<<"$case"
	QUELVA_FACE_FILE=$fonts/$face FONTCONFIG_FILE=$fonts/$config start_picker
	truncate -s 0 "$changing"
	open_about
	close_about
	head -c 300000 /dev/urandom | dd of="$changing" conv=notrunc status=none
	open_menu
	menu_keys Escape
	wait_for_gone "$MENU" 5 || fail "Escape did not close the menu"
	key_in_picker ctrl+a
	xdotool type --delay 40 "%#@"
	open_about
	close_about
	kill -0 "$PICKER_PID" 2>/dev/null || fail "changing $changing ended the picker"
	expect_text_everywhere "after $changing changed"
	quit_picker
	cp "$desktop_face" "$changing"
done
echo "picker fonts: ok"
