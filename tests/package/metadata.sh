#!/bin/bash
# The desktop entry and the software centres' metadata the build writes (translated), and
# the manual, as the validators and man(1) see them; none names a web address, since the
# project has none yet. The screenshot make_screenshot draws for publishing is a picture of
# the window as the program draws it.

source "$(dirname "$0")/../x11/lib.sh"
require_tools python3 desktop-file-validate appstreamcli man
PEERS_DIR=$SOURCE_DIR/tests/x11/peers
resources=$SOURCE_DIR/resources
entry=("$BUILD_DIR"/resources/*.desktop)
metainfo=("$BUILD_DIR"/resources/*.metainfo.xml)
[ "${#entry[@]}" = 1 ] && [ "${#metainfo[@]}" = 1 ] || fail "not one entry and one metainfo file"

desktop-file-validate "${entry[0]}" || fail "${entry[0]} does not validate"
appstreamcli validate --pedantic --no-net "${metainfo[0]}" >"$TEST_TMP/validate.log" 2>&1 ||
	fail "appstreamcli finds fault with ${metainfo[0]}: $(cat "$TEST_TMP/validate.log")"

# tag NAME [ATTRIBUTE] : the text of the first such element, or an attribute of it.
tag()
{
	python3 - "${metainfo[0]}" "$@" <<'PY'
import sys, xml.etree.ElementTree as tree
node = tree.parse(sys.argv[1]).getroot().find(".//" + sys.argv[2])
print((node.get(sys.argv[3]) if len(sys.argv) > 3 else node.text).strip())
PY
}
id=$(tag id)
[ "$(basename "${entry[0]}")" = "$id.desktop" ] || fail "the id $id does not name ${entry[0]}"
[ "$(tag launchable)" = "$id.desktop" ] || fail "the launchable is not the desktop entry"
[ "$(tag icon)" = "$(sed -n 's/^Icon=//p' "${entry[0]}")" ] || fail "the icon is not the entry's"
[ "$(tag binary)" = "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "${entry[0]}")" ] ||
	fail "the binary it provides is not the one the entry starts"

man_page=$resources/quelva.1
MANWIDTH=80 man --warnings -l "$man_page" >"$TEST_TMP/man.txt" 2>"$TEST_TMP/man.err" ||
	fail "man cannot render $man_page"
[ ! -s "$TEST_TMP/man.err" ] || fail "man warns about $man_page: $(cat "$TEST_TMP/man.err")"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES; do
	grep -qx "$heading" "$TEST_TMP/man.txt" || fail "the manual has no $heading section"
done
# Every option --help lists (the menu's items: tests/app/ManualTest.cpp).
options=$("$BUILD_DIR/quelva" --help | grep -oE '(^|[ [|])--?[a-z][a-z-]*' | tr -d ' [|' | sort -u)
[ -n "$options" ] || fail "--help lists no options"
for option in $options; do
	grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" "$TEST_TMP/man.txt" ||
		fail "the manual does not mention $option, which --help lists"
done
for heading in ENVIRONMENT SIGNALS 'EXIT STATUS'; do
	grep -qx "$heading" "$TEST_TMP/man.txt" || fail "the manual has no $heading section"
done
# shellcheck disable=SC2088 # the manual shows the path as the user types it
for text in '~/.config/Quelva' 'Quelva.damaged' 'Ctrl+Left' 'Ctrl+Q' GDK_SCALE Xft.dpi XSETTINGS \
	WAYLAND_DISPLAY XDG_CONFIG_HOME LANGUAGE SIGTERM; do
	grep -qF -- "$text" "$TEST_TMP/man.txt" || fail "the manual does not mention $text"
done
for file in "${entry[0]}" "${metainfo[0]}" "$man_page"; do
	! grep -nE 'https?://|quelva\.org' "$file" || fail "$file names an address the project does not own"
done
# The versions the program, the manual and the metadata give agree.
version=$("$BUILD_DIR/quelva" --version | head -n 1)
grep -qF "\"$version\"" "$TEST_TMP/man.txt" || fail "the manual does not give the version $version"
release=$(sed -n 's/^project(Quelva VERSION \([0-9.]*\).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[ "$(tag release version)" = "$release" ] || fail "the metadata's release is not $release"

shot=$TEST_TMP/screenshot.png
"$BUILD_DIR/tools/make_screenshot" "$shot" || fail "make_screenshot failed"
summary=$(python3 "$PEERS_DIR/png_colors.py" "$shot") || fail "the screenshot is no PNG we read"
[ "${summary%% *}" = 401x131 ] || fail "the screenshot is ${summary%% *}, not the window's 401x131"
# The inside of the preview shows the current color, the icon's green.
green=$(tr ' ' '\n' <<<"$summary" | sed -n 's/^339866=//p')
((${green:-0} >= 67 * 67)) || fail "the screenshot shows ${green:-no} pixels of the preview's green"
echo "metadata: ok"
