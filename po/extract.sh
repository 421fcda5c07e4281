#!/bin/bash
# Writes the template of every text the program shows, from its sources, its
# desktop entry and its metadata, to $1 (run from anywhere).
set -euo pipefail
out=$1
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mapfile -t sources < <(find app window widgets kit -name '*.cpp' | LC_ALL=C sort)
common=(--from-code=UTF-8 --package-name=Quelva --add-comments=TRANSLATORS: --sort-by-file)
xgettext "${common[@]}" --language=C++ --keyword=B_TRANSLATE --keyword=B_TRANSLATE_MARK \
	-o "$out.code" "${sources[@]}"
xgettext "${common[@]}" --language=Desktop -o "$out.desktop" resources/org.quelva.Quelva.desktop
xgettext "${common[@]}" -o "$out.xml" resources/org.quelva.Quelva.metainfo.xml
# The parts' headers name no charset yet; the sources are UTF-8.
sed -i 's/charset=CHARSET/charset=UTF-8/' "$out.code" "$out.desktop" "$out.xml"
msgcat --use-first -o "$out" "$out.code" "$out.desktop" "$out.xml"
rm -f "$out.code" "$out.desktop" "$out.xml"
