#!/bin/bash
# The Debian package as a user gets it: `make package` builds it from the release build;
# its files, its control fields and lintian are checked; `make install` into a staging
# tree whose path has spaces and `make uninstall` leave no file behind.
#
#   tests/package/check.sh [--install]
#
# With --install (as root, on a throwaway machine: CI) it also installs an earlier version
# and then this one over it with apt-get, starts the installed program under Xvfb, removes
# the package while the program runs, and checks that the program goes on working and that
# no file of the package remains. `make test` never runs this script.

set -o pipefail
cd "$(dirname "$0")/../.." || exit 1
export BUILD_DIR=$PWD/build/release SOURCE_DIR=$PWD
source tests/x11/lib.sh
source tests/x11/peers/picker.bash

mutate=false
case ${1:-} in
--install) mutate=true ;;
"") ;;
*) fail "usage: $0 [--install]" ;;
esac

make package | tee "$TEST_TMP/make.log" || fail "make package failed"
deb=$(sed -n 's/^Package: //p' "$TEST_TMP/make.log")
[ -f "$deb" ] || fail "make package printed no package path"
version=$(sed -n 's/^project(Quelva VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# field NAME : a control field of the package.
field()
{
	dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = quelva ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong Architecture"
[ "$(field Section)" = graphics ] || fail "Section is $(field Section)"
[ "$(field Maintainer)" = "The Quelva developers <developers@quelva.org>" ] ||
	fail "Maintainer is $(field Maintainer)"
# The project has no web address yet: the package names none.
[ -z "$(field Homepage)" ] || fail "a Homepage the project does not own: $(field Homepage)"
description=$(field Description)
[ "$(wc -l <<<"$description")" -gt 2 ] || fail "no long description: $description"
# Depends comes from the binary's libraries, each with the version it needs at least
# (the C++ runtime is linked in, so it is not among them), names those it
# opens at run time (FreeType, fontconfig), and the Wayland ones come from the
# Wayland host's module.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for library in libc6 libx11-6 libxext6 libfreetype6 libfontconfig1 \
	libwayland-client0 libwayland-cursor0 libxkbcommon0; do
	grep -qxF "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
done

# The package's files: these, and at most further notices in its documentation folder.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./||' | sort >"$TEST_TMP/files"
module=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quelva/quelva-wayland.so
expected=(
	usr/bin/quelva
	"$module"
	usr/share/applications/org.quelva.Quelva.desktop
	usr/share/metainfo/org.quelva.Quelva.metainfo.xml
	usr/share/icons/hicolor/scalable/apps/quelva.svg
	usr/share/man/man1/quelva.1.gz
	usr/share/doc/quelva/copyright
	usr/share/doc/quelva/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
	expected+=("usr/share/icons/hicolor/${size}x${size}/apps/quelva.png")
done
mapfile -t languages <"$SOURCE_DIR/po/LINGUAS"
for language in "${languages[@]}"; do
	expected+=("usr/share/locale/$language/LC_MESSAGES/quelva.mo")
done
for file in "${expected[@]}"; do
	grep -qxF "$file" "$TEST_TMP/files" || fail "the package lacks $file"
done
extra=$(grep -vxF -f <(printf '%s\n' "${expected[@]}") "$TEST_TMP/files" |
	grep -v '^usr/share/doc/quelva/' || true)
[ -z "$extra" ] || fail "the package holds files nobody asked for: $extra"

mkdir "$TEST_TMP/unpacked"
dpkg-deb -x "$deb" "$TEST_TMP/unpacked"
built=$(python3 "$PEERS_DIR/resource_block.py" "$BUILD_DIR/quelva")
[ "$(python3 "$PEERS_DIR/resource_block.py" "$TEST_TMP/unpacked/usr/bin/quelva")" = "$built" ] ||
	fail "the packaged binary lost or changed its resource block"
file "$TEST_TMP/unpacked/usr/bin/quelva" | grep -q ', stripped' || fail "the binary is not stripped"
file "$TEST_TMP/unpacked/$module" | grep -q ', stripped' || fail "the Wayland module is not stripped"
# The translated names and summaries, and no web address the project does not own
# anywhere (the maintainer's e-mail address, which Debian's formats require, is another
# matter).
for language in "${languages[@]}"; do
	grep -q "^Comment\[$language\]=" "$TEST_TMP/unpacked/usr/share/applications/org.quelva.Quelva.desktop" &&
		grep -q "<summary xml:lang=\"$language\">" \
			"$TEST_TMP/unpacked/usr/share/metainfo/org.quelva.Quelva.metainfo.xml" ||
		fail "the packaged desktop entry or metadata lacks $language"
done
! grep -rlaE 'https?://([a-z0-9-]+\.)*quelva\.org' "$TEST_TMP/unpacked" ||
	fail "a packaged file names a web address at quelva.org"
exported=$(nm -D --defined-only "$TEST_TMP/unpacked/$module" | awk '{ print $3 }')
[ "$exported" = kit_wayland_host ] || fail "the Wayland module exports more than its entry: $exported"

# Errors and warnings fail; the info tags left are explained in the issue's closing note.
lintian --fail-on error,warning --display-info "$deb" 2>&1 | grep -v 'root privileges' |
	tee "$TEST_TMP/lintian.log"
[ "${PIPESTATUS[0]}" = 0 ] || fail "lintian finds fault with the package"

staging="$TEST_TMP/staging area/with spaces"
make install DESTDIR="$staging" >"$TEST_TMP/install.log" 2>&1 ||
	fail "make install failed: $(tail -n 5 "$TEST_TMP/install.log")"
[ -x "$staging/usr/local/bin/quelva" ] || fail "make install put no binary in $staging"
make uninstall DESTDIR="$staging" >"$TEST_TMP/uninstall.log" 2>&1 ||
	fail "make uninstall failed: $(tail -n 5 "$TEST_TMP/uninstall.log")"
left=$(find "$staging" ! -type d)
[ -z "$left" ] || fail "make uninstall left files behind: $left"
echo "package: built and checked: $deb"

$mutate || exit 0
[ "$(id -u)" = 0 ] || fail "--install changes the machine's packages: run it as root in CI only"
if dpkg-query -W -f='${db:Status-Status}' quelva 2>/dev/null | grep -q installed; then
	fail "quelva is installed on this machine already; --install will not replace it"
fi

apt_get()
{
	DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@" \
		>>"$TEST_TMP/apt.log" 2>&1 || fail "apt-get $* failed: $(tail -n 20 "$TEST_TMP/apt.log")"
}
installed_version()
{
	dpkg-query -W -f='${db:Status-Status} ${Version}' quelva 2>/dev/null || true
}
# apt reads the packages as its own unprivileged user.
mkdir -p "$TEST_TMP/debs/earlier"
chmod 755 "$TEST_TMP" "$TEST_TMP/debs" "$TEST_TMP/debs/earlier"
cp "$deb" "$TEST_TMP/debs/"
(cd "$BUILD_DIR" && cpack -G DEB -D CPACK_PACKAGE_VERSION=0.9.0 \
	-B "$TEST_TMP/debs/earlier" >"$TEST_TMP/earlier.log") ||
	fail "cannot build an earlier version: $(cat "$TEST_TMP/earlier.log")"
earlier=$(ls "$TEST_TMP"/debs/earlier/quelva_0.9.0_*.deb)
chmod 644 "$earlier" "$TEST_TMP/debs/$(basename "$deb")"

apt_get install "$earlier"
[ "$(installed_version)" = "installed 0.9.0" ] || fail "the earlier version is $(installed_version)"
apt_get install "$TEST_TMP/debs/$(basename "$deb")"
[ "$(installed_version)" = "installed $version" ] ||
	fail "installing over 0.9.0 gave $(installed_version), not $version"
dpkg-query -L quelva | while read -r path; do [ -d "$path" ] || echo "$path"; done |
	sort >"$TEST_TMP/installed"
diff <(sed 's|^|/|' "$TEST_TMP/files") "$TEST_TMP/installed" ||
	fail "the installed files are not the package's"

[ "$(command -v quelva)" = /usr/bin/quelva ] || fail "quelva is not on PATH"
# The installed program opens its Wayland host: asked for it without a
# compositor, it says that none answers.
WAYLAND_DISPLAY=no-compositor-here BE_HOST=wayland /usr/bin/quelva >"$TEST_TMP/wayland.out" 2>&1
grep -q 'no Wayland compositor answers' "$TEST_TMP/wayland.out" ||
	fail "the installed program has no Wayland host: $(cat "$TEST_TMP/wayland.out")"
[ "$(python3 "$PEERS_DIR/resource_block.py" /usr/bin/quelva)" = "$built" ] ||
	fail "the installed binary lost or changed its resource block"
MANWIDTH=80 man --warnings quelva >"$TEST_TMP/man.txt" 2>"$TEST_TMP/man.err" &&
	[ ! -s "$TEST_TMP/man.err" ] || fail "man quelva: $(cat "$TEST_TMP/man.err")"
desktop-file-validate /usr/share/applications/org.quelva.Quelva.desktop ||
	fail "the installed desktop entry does not validate"
appstreamcli refresh-cache --force >"$TEST_TMP/appstream.log" 2>&1 || true
appstreamcli get org.quelva.Quelva >"$TEST_TMP/component.txt" 2>&1 ||
	fail "the software centres' catalogue has no org.quelva.Quelva: $(cat "$TEST_TMP/component.txt")"

# The installed program, run from its menu entry's command, and removed while it runs.
start_xvfb
use_fresh_home
QUELVA=/usr/bin/quelva
start_picker
icons=$(xprop -id "$PICKER_WIN" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON |
	python3 "$PEERS_DIR/wm_icon.py") || fail "the installed program's window has no icon"
for size in 16 32; do
	png=/usr/share/icons/hicolor/${size}x${size}/apps/quelva.png
	grep -qxF "$(python3 "$PEERS_DIR/png_colors.py" "$png")" <<<"$icons" ||
		fail "the window's icons lack the $size pixel one the desktop shows: $icons"
done

apt_get remove quelva
[ ! -e /usr/bin/quelva ] || fail "apt-get remove left /usr/bin/quelva"
# The red slider under the pointer at 128: the preview shows it, so the program still works.
click_in_picker 180 20
expect_pixels 5 "a press on the red slider after the removal" 355 45 800000
quit_picker
[ -s "$SETTINGS_FILE" ] || fail "the program saved no settings after its package was removed"

while read -r path; do
	[ ! -e "$path" ] || echo "$path"
done <"$TEST_TMP/installed" >"$TEST_TMP/left"
[ ! -s "$TEST_TMP/left" ] || fail "apt-get remove left files behind: $(cat "$TEST_TMP/left")"
case $(installed_version) in
"" | "not-installed "* | "config-files "*) ;;
*) fail "quelva is still $(installed_version)" ;;
esac
echo "package: installed over 0.9.0, ran, removed while running, left nothing"
