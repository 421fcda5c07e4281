#!/bin/bash
# The settings file across runs of the real picker: what a run leaves is what the next one
# shows; a prepared file is restored field by field; damaged files and a settings
# directory that cannot be written never stop the program from starting or quitting.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home
SETTINGS_TOOL=$PEERS_DIR/settings_file.py

# Defaults: black preview and wells, gray background, Integer mode.
expect_defaults()
{
	expect_pixels 5 "$1" 355 45 000000 20 110 000000 45 90 d8d8d8 320 10 c8c8c8
	expect_fields 0 0 0
}

# A run sets red 51, green 203 and blue 102 with the sliders and switches to Hex mode.
start_picker
expect_defaults "first start"
click_in_picker 103 20
click_in_picker 255 45
click_in_picker 154 70
expect_pixels 5 "color set with the sliders" 355 45 33cb66
open_menu
menu_keys Down Down Return
expect_fields 33 CB 66
quit_picker

saved=$(python3 "$SETTINGS_TOOL" read "$SETTINGS_FILE") || fail "the saved file is not a flattened message"
want=$(
	for i in $(seq 0 12); do echo "$i=000000ff"; done
	echo color=33cb66ff
	echo back=d8d8d8ff
	echo mode=int:1
)
# A well's alpha is never set on this path, so only its color bytes are compared.
[ "$(sed -E 's/^([0-9]+=[0-9a-f]{6})[0-9a-f]{2}$/\1ff/' <<<"$saved")" = "$want" ] ||
	fail "saved settings differ: $(tr '\n' ' ' <<<"$saved")"

# The next run shows the color, the other sliders' masks and the mode again.
start_picker
expect_pixels 5 "restored color" 355 45 33cb66 152 20 64cb66 152 45 336466 152 70 33cb64
expect_fields 33 CB 66
quit_picker

# A prepared file: two wells, a white background (the bevels re-tone to it), a color and
# Float mode; the wells it does not name stay black.
python3 "$SETTINGS_TOOL" write "$SETTINGS_FILE" 0=ff0000ff 12=0000ffff back=ffffffff \
	color=1234abff mode=int:0
start_picker ffffff
expect_pixels 5 "prepared file" \
	20 110 ff0000 380 110 0000ff 200 110 000000 10 100 ffffff 45 90 ffffff \
	355 45 1234ab 320 10 dbdbdb 321 11 afafaf 355 80 ffffff 355 79 ebebeb
expect_fields 0.07 0.20 0.67
quit_picker

# A mode outside 0..2 is ignored; the rest of the file still counts.
for mode in 3 -1 65535; do
	python3 "$SETTINGS_TOOL" write "$SETTINGS_FILE" color=010203ff "mode=int:$mode"
	start_picker
	expect_pixels 5 "mode $mode" 355 45 010203
	expect_fields 1 2 3
	quit_picker
done

# Damaged files: the program starts with its defaults and quits normally.
python3 "$SETTINGS_TOOL" write "$TEST_TMP/good" 0=ff0000ff color=1234abff mode=int:1

# damage HOW : put a damaged settings file in place.
damage()
{
	rm -rf "$SETTINGS_FILE"
	case $1 in
	empty) : >"$SETTINGS_FILE" ;;
	text) echo 'not a settings file' >"$SETTINGS_FILE" ;;
	cut-short) head -c 30 "$TEST_TMP/good" >"$SETTINGS_FILE" ;;
	oversized)
		# The header claims far more bytes than the file holds.
		cp "$TEST_TMP/good" "$SETTINGS_FILE"
		printf '\xff\xff\xff\x7f' | dd of="$SETTINGS_FILE" bs=1 seek=8 conv=notrunc status=none
		;;
	huge)
		# A sound message, but above the 1 MiB any settings file of ours stays under.
		python3 "$SETTINGS_TOOL" write "$SETTINGS_FILE" color=1234abff mode=int:1
		head -c 1100000 /dev/zero >>"$SETTINGS_FILE"
		;;
	fifo) mkfifo "$SETTINGS_FILE" ;;
	directory) mkdir "$SETTINGS_FILE" ;;
	esac
}

# Each damaged file survives the save that follows as Quelva.damaged, over the copy the
# case before left; a FIFO goes aside unopened; a directory stays and nothing is saved.
DAMAGED=$SETTINGS_FILE.damaged
for how in empty text cut-short oversized huge fifo directory; do
	damage "$how"
	[ -f "$SETTINGS_FILE" ] && cp "$SETTINGS_FILE" "$TEST_TMP/damaged-$how"
	start_picker
	expect_defaults "damaged file: $how"
	quit_picker
	case $how in
	directory)
		[ -d "$SETTINGS_FILE" ] || fail "a directory in the file's place was moved"
		;;
	fifo)
		[ -p "$DAMAGED" ] || fail "the FIFO was not kept aside as Quelva.damaged"
		python3 "$SETTINGS_TOOL" read "$SETTINGS_FILE" >/dev/null || fail "no file saved in the FIFO's place"
		;;
	*)
		cmp -s "$DAMAGED" "$TEST_TMP/damaged-$how" || fail "damaged file ($how) not kept as Quelva.damaged"
		python3 "$SETTINGS_TOOL" read "$SETTINGS_FILE" >/dev/null || fail "no file saved over the damaged one ($how)"
		;;
	esac
done
rm -rf "$SETTINGS_FILE" "$DAMAGED"

# A sound file is replaced without a copy.
start_picker
quit_picker
start_picker
quit_picker
[ -e "$DAMAGED" ] && fail "a sound settings file was kept as Quelva.damaged"

# A settings directory that does not exist is made, with its missing parents, private
# to the user, as the program starts; quitting saves the file in it.
export XDG_CONFIG_HOME=$TEST_TMP/missing/config
start_picker
[ "$(stat -c %a "$XDG_CONFIG_HOME" 2>/dev/null)" = 700 ] ||
	fail "the missing settings directory was not made with mode 0700 at start-up"
quit_picker
python3 "$SETTINGS_TOOL" read "$XDG_CONFIG_HOME/Quelva" >/dev/null ||
	fail "no settings file saved in the directory made at start-up"
use_fresh_home

# A relative XDG_CONFIG_HOME does not count: the file goes to $HOME/.config.
export XDG_CONFIG_HOME=relative/config
mkdir -p "$HOME/.config" "$TEST_TMP/cwd/relative/config"
rm -f "$HOME/.config/Quelva"
cd "$TEST_TMP/cwd" || fail "no $TEST_TMP/cwd"
start_picker
quit_picker
cd - >/dev/null || fail "cannot go back"
[ -f "$HOME/.config/Quelva" ] || fail "a relative XDG_CONFIG_HOME kept the file from \$HOME/.config"
[ -e "$TEST_TMP/cwd/relative/config/Quelva" ] && fail "the file went to a relative XDG_CONFIG_HOME"
use_fresh_home

# A read-only settings directory: the old file stays as it was. Root writes anywhere, so
# the program then runs as nobody.
python3 "$SETTINGS_TOOL" write "$SETTINGS_FILE" color=1234abff mode=int:2
cp "$SETTINGS_FILE" "$TEST_TMP/before"
chmod 555 "$XDG_CONFIG_HOME"
if [ "$(id -u)" = 0 ]; then
	command -v setpriv >/dev/null || skip "setpriv is not installed to run the program as nobody"
	chmod 755 "$TEST_TMP" "$HOME"
	chmod 644 "$SETTINGS_FILE"
	QUELVA_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
	QUELVA_REAL=$QUELVA
	# A private build tree nobody may not enter: a copy of the program beside the test.
	if ! "${QUELVA_USER[@]}" test -x "$QUELVA_REAL"; then
		QUELVA_REAL=$TEST_TMP/quelva-copy
		cp "$QUELVA" "$QUELVA_REAL" && chmod 755 "$QUELVA_REAL"
		"${QUELVA_USER[@]}" test -x "$QUELVA_REAL" ||
			skip "nobody can run neither $QUELVA nor a copy in $TEST_TMP: the read-only case cannot run"
	fi
	QUELVA=$TEST_TMP/as-nobody
	printf '#!/bin/sh\nexec %s %q\n' "${QUELVA_USER[*]}" "$QUELVA_REAL" >"$QUELVA"
	chmod 755 "$QUELVA"
fi
start_picker
expect_pixels 5 "read-only directory" 355 45 1234ab
click_in_picker 103 20
expect_pixels 5 "color changed" 355 45 3334ab
quit_picker
cmp -s "$SETTINGS_FILE" "$TEST_TMP/before" || fail "the read-only settings file changed"
for entry in "$XDG_CONFIG_HOME"/* "$XDG_CONFIG_HOME"/.[!.]*; do
	[ -e "$entry" ] && [ "$entry" != "$SETTINGS_FILE" ] && fail "the read-only directory gained $entry"
done

# A read-only file in a directory the user may write: renaming over it would replace it,
# so it stays as it was.
chmod 755 "$XDG_CONFIG_HOME"
chmod 444 "$SETTINGS_FILE"
[ "$(id -u)" = 0 ] && chown nobody "$XDG_CONFIG_HOME" "$SETTINGS_FILE"
start_picker
expect_pixels 5 "read-only file" 355 45 1234ab
click_in_picker 103 20
expect_pixels 5 "color changed" 355 45 3334ab
quit_picker
cmp -s "$SETTINGS_FILE" "$TEST_TMP/before" || fail "the read-only settings file was replaced"
[ "$(stat -c %a "$SETTINGS_FILE")" = 444 ] || fail "the read-only settings file changed its mode"
for entry in "$XDG_CONFIG_HOME"/* "$XDG_CONFIG_HOME"/.[!.]*; do
	[ -e "$entry" ] && [ "$entry" != "$SETTINGS_FILE" ] && fail "saving next to a read-only file left $entry"
done
echo "picker settings: ok"
