#!/bin/bash
# An install into a staging directory whose path has spaces, then uninstall with the same
# DESTDIR: the install writes exactly the files its manifest lists (the binary with its resource block, the
# entry, the metadata, every icon, the manual, the copyright), and uninstall removes each
# of them, leaving no file behind; a second uninstall finds nothing left to do.

source "$(dirname "$0")/../x11/lib.sh"
require_tools cmake python3
dest="$TEST_TMP/staging dir/with  two spaces"
prefix=/usr/local
manifest=$BUILD_DIR/install_manifest.txt
uninstall=(env DESTDIR="$dest" cmake -DMANIFEST="$manifest" -P "$SOURCE_DIR/cmake/Uninstall.cmake")

DESTDIR=$dest cmake --install "$BUILD_DIR" --prefix "$prefix" --strip >"$TEST_TMP/install.log" 2>&1 ||
	fail "the install failed: $(tail -n 5 "$TEST_TMP/install.log")"

root=$dest$prefix
expected=(
	bin/quelva
	share/applications/org.quelva.Quelva.desktop
	share/metainfo/org.quelva.Quelva.metainfo.xml
	share/icons/hicolor/scalable/apps/quelva.svg
	share/man/man1/quelva.1.gz
	share/doc/quelva/copyright
	share/doc/quelva/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
	expected+=("share/icons/hicolor/${size}x${size}/apps/quelva.png")
done
for file in "${expected[@]}"; do
	grep -qxF "$prefix/$file" "$manifest" || fail "the manifest does not list $prefix/$file"
done
# Later parts of the program may install more; the manifest and the tree must agree.
diff <(cd "$dest" && find . ! -type d | sed 's/^\.//' | sort) <(sort "$manifest") >"$TEST_TMP/diff" ||
	fail "the tree and the manifest differ: $(cat "$TEST_TMP/diff")"
python3 "$SOURCE_DIR/tests/x11/peers/resource_block.py" "$root/bin/quelva" >/dev/null ||
	fail "the stripped binary lost its resource block"
zcat "$root/share/man/man1/quelva.1.gz" | cmp -s - "$SOURCE_DIR/resources/quelva.1" ||
	fail "the installed manual is not resources/quelva.1"

"${uninstall[@]}" >"$TEST_TMP/uninstall.log" 2>&1 ||
	fail "uninstall failed: $(cat "$TEST_TMP/uninstall.log")"
left=$(find "$dest" ! -type d)
[ -z "$left" ] || fail "uninstall left files behind: $left"
[ -d "$root/bin" ] || fail "uninstall removed directories, which others may share"

"${uninstall[@]}" >"$TEST_TMP/again.log" 2>&1 ||
	fail "a second uninstall failed: $(cat "$TEST_TMP/again.log")"
grep -q "Already gone: $root/bin/quelva" "$TEST_TMP/again.log" ||
	fail "a second uninstall did not say the files were gone: $(cat "$TEST_TMP/again.log")"
echo "uninstall: ok"
