#!/bin/bash
# The program in the user's language: German and Japanese locales generated here, the
# catalogs of the build. --help and a refused option speak the language LANG, LANGUAGE or
# LC_MESSAGES choose, and the C locale (which ignores LANGUAGE, as gettext does) gives the
# English text exactly. The menu grows to its longer texts, and the fields show numbers as
# in the C locale in every language. KEEP_SHOTS=DIR keeps a picture of the menu and the
# About alert in each language, to look at.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
require_tools localedef import
export BE_LOCALE_DIR=$BUILD_DIR/po/locale
export LOCPATH=$TEST_TMP/locale
mkdir -p "$LOCPATH"
for locale in de_DE ja_JP; do
	localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" 2>"$TEST_TMP/localedef.err" ||
		skip "localedef cannot make $locale.UTF-8: $(head -c 200 "$TEST_TMP/localedef.err")"
done
unset LANG LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE

english_help="Usage: quelva [--help | --version]
   or: quelva --convert COLOR [--format NAME]
   or: quelva --contrast COLOR COLOR
   or: quelva --pick [--format NAME]

  -h, --help                       show this help and exit
      --version                    show the version and exit
  --convert COLOR [--format NAME]  print COLOR in every format, or in the one named
  --contrast COLOR COLOR           print the WCAG contrast ratio of two colors
  --pick [--format NAME]           pick a color from the screen and print it"

# help ENV... : what -h prints with the environment ENV.
help()
{
	env "$@" "$QUELVA" -h 2>&1
}

[ "$(help)" = "$english_help" ] || fail "the help without a locale: $(help)"
[ "$(help LC_ALL=C LANGUAGE=de)" = "$english_help" ] || fail "the C locale took LANGUAGE"
[ "$(help LANG=de_DE.UTF-8 LC_MESSAGES=C)" = "$english_help" ] || fail "LC_MESSAGES=C ignored"
help LANG=de_DE.UTF-8 | grep -qx '  -h, --help  *diese Hilfe anzeigen und beenden' ||
	fail "LANG=de_DE.UTF-8 gave: $(help LANG=de_DE.UTF-8)"
help LANG=ja_JP.UTF-8 LANGUAGE=de | grep -q '^Aufruf: quelva ' || fail "LANGUAGE=de was not taken"
help LANG=de_DE.UTF-8 LANGUAGE=ja | grep -q '^使い方: quelva ' || fail "LANGUAGE=ja was not taken"

status=0
env LANG=de_DE.UTF-8 "$QUELVA" --no-such >"$TEST_TMP/out" 2>"$TEST_TMP/err" || status=$?
[ "$status" = 2 ] || fail "a refused option ended with status $status"
[ ! -s "$TEST_TMP/out" ] || fail "a refused option printed on stdout: $(cat "$TEST_TMP/out")"
# shellcheck disable=SC1111 # German quotation marks, as the catalog writes them
[ "$(head -n 1 "$TEST_TMP/err")" = "quelva: unbekannte Option „--no-such“" ] ||
	fail "a refused option in German: $(head -n 1 "$TEST_TMP/err")"
grep -q '^Aufruf: quelva ' "$TEST_TMP/err" || fail "no usage after a refused option"

start_xvfb
use_fresh_home

# dialog : the id of the mapped dialog window (the alert), once there is one.
dialog()
{
	local tries id
	for ((tries = 0; tries < 50; tries++)); do
		for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
			xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null |
				grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$id" && return 0
		done
		sleep 0.1
	done
	return 1
}

# shot NAME : with KEEP_SHOTS set, the screen once its windows have drawn.
shot()
{
	[ -n "${KEEP_SHOTS:-}" ] || return 0
	sleep 1
	import -window root "$KEEP_SHOTS/$1.png"
}

# sizes LANG LANGUAGE INFO : the menu's, the About alert's and the Color Info window's
# "WIDTH HEIGHT" in SIZES, for the picker in that language, whose Color Info window is
# titled INFO (none looked for without INFO: xdotool finds ASCII titles only); Float Mode
# shows the C locale's numbers in it.
sizes()
{
	local menu alert info
	LANG=$1 LANGUAGE=$2 start_picker
	open_menu
	menu=$(window_size "$MENU")
	shot "menu-$2"
	menu_keys Up Up Return
	alert=$(dialog) || fail "About... opened no alert in $2"
	shot "about-$2"
	SIZES="$menu $(window_size "$alert")"
	xdotool key Return
	wait_for_gone "$alert" 5 || fail "Return did not close the alert in $2"
	open_menu
	menu_keys Down Return
	wait_for_gone "$MENU" 5 || fail "Float Mode did not close the menu in $2"
	expect_fields 0.00 0.00 0.00
	[ -n "${3:-}" ] || {
		quit_picker
		return
	}
	key_in_picker ctrl+i
	info=$(wait_for_window "$3" 10) || fail "Ctrl+I showed no window titled '$3' in $2"
	shot "info-$2"
	SIZES+=" $(window_size "$info")"
	close_window "$info"
	wait_for_gone "$info" 5 || fail "the Color Info window did not close in $2"
	quit_picker
}

sizes C.UTF-8 C "Color Info"
read -r c_menu_w c_menu_h c_alert_w _ c_info_w c_info_h <<<"$SIZES"
sizes de_DE.UTF-8 de Farbinfo
read -r de_menu_w de_menu_h de_alert_w _ de_info_w de_info_h <<<"$SIZES"
sizes ja_JP.UTF-8 ja
read -r ja_menu_w ja_menu_h ja_alert_w _ <<<"$SIZES"
[ "$de_menu_h" = "$c_menu_h" ] && [ "$ja_menu_h" = "$c_menu_h" ] ||
	fail "the menu's height changed with the language: $c_menu_h, $de_menu_h, $ja_menu_h"
((de_menu_w > c_menu_w)) || fail "the German menu is no wider ($de_menu_w) than the English ($c_menu_w)"
# The alert keeps its least width, which the texts here fit; it never shrinks below it.
((de_alert_w >= c_alert_w && ja_alert_w >= c_alert_w)) ||
	fail "an alert shrank with the language: $c_alert_w, $de_alert_w, $ja_alert_w"
((ja_menu_w != c_menu_w)) || fail "the Japanese menu measures as the English one: $ja_menu_w"
# English keeps the window's classic size; German verdicts ("AAA normaler Text: nicht
# bestanden") need wider columns, and the window widens rather than cutting them.
[ "$c_info_w" = 380 ] || fail "the English Color Info window is $c_info_w wide, not 380"
((de_info_w > c_info_w && de_info_h == c_info_h)) ||
	fail "the German Color Info window is $de_info_w x $de_info_h beside English $c_info_w x $c_info_h"
echo "picker languages: ok"
