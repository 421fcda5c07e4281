#!/bin/bash
# The catalogs against the texts of the sources: every text the sources mark, the desktop
# entry's and the metadata's included, is translated in every catalog LINGUAS lists (not
# fuzzy), po/quelva.pot holds exactly those texts, msgfmt --check passes, and the desktop
# entry and the metadata the build writes carry each language. `make po` is the fix.

source "$(dirname "$0")/../x11/lib.sh"
require_tools xgettext msgcat msgcmp msgfmt
po=$SOURCE_DIR/po
bash "$po/extract.sh" "$TEST_TMP/fresh.pot" || fail "the texts cannot be extracted"
msgcmp --use-untranslated "$po/quelva.pot" "$TEST_TMP/fresh.pot" 2>"$TEST_TMP/cmp.err" &&
	msgcmp --use-untranslated "$TEST_TMP/fresh.pot" "$po/quelva.pot" 2>>"$TEST_TMP/cmp.err" ||
	fail "po/quelva.pot is not the sources' texts (make po): $(cat "$TEST_TMP/cmp.err")"

mapfile -t languages <"$po/LINGUAS"
((${#languages[@]} >= 10)) || fail "LINGUAS lists only ${languages[*]}"
for file in "$po"/*.po; do
	language=$(basename "$file" .po)
	[[ " ${languages[*]} " == *" $language "* ]] || fail "$language.po is not in LINGUAS"
done
entry=$BUILD_DIR/resources/org.quelva.Quelva.desktop
metainfo=$BUILD_DIR/resources/org.quelva.Quelva.metainfo.xml
for language in "${languages[@]}"; do
	msgfmt --check -o /dev/null "$po/$language.po" 2>"$TEST_TMP/check.err" ||
		fail "msgfmt --check finds fault with $language.po: $(cat "$TEST_TMP/check.err")"
	msgcmp "$po/$language.po" "$TEST_TMP/fresh.pot" 2>"$TEST_TMP/cmp.err" ||
		fail "$language.po misses texts: $(head -c 600 "$TEST_TMP/cmp.err")"
	[ -f "$BUILD_DIR/po/locale/$language/LC_MESSAGES/quelva.mo" ] ||
		fail "the build has no $language catalog"
	for key in Name GenericName Comment Keywords; do
		grep -q "^$key\[$language\]=" "$entry" || fail "the desktop entry has no ${key}[$language]"
	done
	for element in name summary p li; do
		grep -q "<$element xml:lang=\"$language\">" "$metainfo" ||
			fail "the metadata has no $element in $language"
	done
done
echo "catalogs: ok"
