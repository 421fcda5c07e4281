#!/bin/bash
# After a text is added or changed: the template again from the sources, and
# every catalog merged with it (new texts untranslated, changed ones fuzzy).
# `make po` runs this; translate what msgfmt --statistics reports missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/extract.sh" "$here/quelva.pot"
while read -r language; do
	msgmerge --quiet --update --backup=none "$here/$language.po" "$here/quelva.pot"
	printf '%s: ' "$language"
	msgfmt --check --statistics -o /dev/null "$here/$language.po" 2>&1
done <"$here/LINGUAS"
