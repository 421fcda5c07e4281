#!/bin/bash
# `cmake --install`, plain and stripped: the binary keeps its resource block, the desktop
# entry is valid and names the installed binary and icon, the hicolor icons show the
# program's pictures, and the installed binary gives its window those icons at 16 and 32
# pixels (and 48 and 64, enlarged from them; the desktop's larger ones are drawn).

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
require_tools cmake desktop-file-validate
RESOURCES=$PEERS_DIR/resource_block.py

built=$(python3 "$RESOURCES" "$QUELVA") || fail "the built binary has no resource block: $built"
grep -qx 'MIMS 1 BEOS:APP_SIG 29' <<<"$built" || fail "no signature resource: $built"

# check_prefix PREFIX : everything the install put under PREFIX.
check_prefix()
{
	local prefix=$1 binary entry icon name size summary
	binary=$prefix/bin/quelva
	[ -x "$binary" ] || fail "$binary is not installed"
	[ "$(python3 "$RESOURCES" "$binary")" = "$built" ] ||
		fail "$binary lost or changed its resource block: $(python3 "$RESOURCES" "$binary")"

	entry=("$prefix"/share/applications/*.desktop)
	[ "${#entry[@]}" = 1 ] && [ -f "${entry[0]}" ] || fail "not one desktop entry: ${entry[*]}"
	desktop-file-validate "${entry[0]}" || fail "${entry[0]} does not validate"
	[ -x "$prefix/bin/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "${entry[0]}")" ] ||
		fail "the entry's Exec is not the installed binary"
	icon=$(sed -n 's/^Icon=//p' "${entry[0]}")
	for size in 16 32; do
		name=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
		[ -f "$name" ] || fail "no $name"
		summary=$(python3 "$PEERS_DIR/png_colors.py" "$name") || fail "$name is not a PNG we read"
		case $size in
		16) [ "$summary" = '16x16 006633=34 339866=104 33cb66=22 clear=96' ] ;;
		32) [ "$summary" = '32x32 006633=218 339866=385 33cb66=51 clear=370' ] ;;
		esac || fail "$name does not show the program's picture: $summary"
	done
}

cmake --install "$BUILD_DIR" --prefix "$TEST_TMP/plain" >"$TEST_TMP/install.log" 2>&1 ||
	fail "cmake --install failed: $(tail -n 5 "$TEST_TMP/install.log")"
check_prefix "$TEST_TMP/plain"

# Stripping drops appended data; the install must attach the block again afterwards.
cmake --install "$BUILD_DIR" --prefix "$TEST_TMP/stripped" --strip >"$TEST_TMP/strip.log" 2>&1 ||
	fail "cmake --install --strip failed: $(tail -n 5 "$TEST_TMP/strip.log")"
check_prefix "$TEST_TMP/stripped"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
	echo "no Xvfb or xdotool: the installed binary's window icon is not checked"
	exit 0
fi
start_xvfb
use_fresh_home
QUELVA=$TEST_TMP/stripped/bin/quelva
start_picker
icons=$(xprop -id "$PICKER_WIN" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON |
	python3 "$PEERS_DIR/wm_icon.py") || fail "the installed binary's window has no _NET_WM_ICON"
# The window offers the sizes window managers ask for, the 16 and 32 pixel ones as the
# desktop's PNGs show them.
for size in 16 32; do
	png=$TEST_TMP/stripped/share/icons/hicolor/${size}x${size}/apps/quelva.png
	grep -qxF "$(python3 "$PEERS_DIR/png_colors.py" "$png")" <<<"$icons" ||
		fail "the installed binary's window lacks the $size px icon of $png: $icons"
done
[ "$(wc -l <<<"$icons")" = 4 ] || fail "the window offers other icons too: $icons"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$TEST_TMP"/stripped/share/applications/*.desktop)
[ "$(prop "$PICKER_WIN" WM_CLASS)" = "\"quelva\", \"$wm_class\"" ] ||
	fail "the entry's StartupWMClass $wm_class does not match WM_CLASS $(prop "$PICKER_WIN" WM_CLASS)"
quit_picker
echo "install: ok"
