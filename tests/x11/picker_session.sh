#!/bin/bash
# The habits of a desktop session with the real picker: the signals that end a session
# quit it as Ctrl+Q does (settings saved, status 0), twice in a row and in a storm too; --help and
# --version answer on standard output and exit 0 with no display and no window.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
start_xvfb
use_fresh_home
SETTINGS_TOOL=$PEERS_DIR/settings_file.py

# saved_color : the current color in the settings file, rrggbb.
saved_color()
{
	python3 "$SETTINGS_TOOL" read "$SETTINGS_FILE" | sed -n 's/^color=\([0-9a-f]\{6\}\)..$/\1/p'
}

# A shell starts background jobs with SIGINT ignored; a session's programs have it.
QUELVA_REAL=$QUELVA
QUELVA=$TEST_TMP/quelva-in-session
printf '#!/bin/sh\nexec env --default-signal=INT %q\n' "$QUELVA_REAL" >"$QUELVA"
chmod 755 "$QUELVA"

# Each signal, and SIGTERM twice at once, after a press that sets red to 51.
for how in TERM INT HUP TERM+TERM; do
	rm -f "$SETTINGS_FILE"
	start_picker
	click_in_picker 103 20
	expect_pixels 5 "SIG$how: red set" 355 45 330000
	for signal in ${how//+/ }; do
		kill -s "$signal" "$PICKER_PID"
	done
	expect_exit "SIG$how"
	[ "$(saved_color)" = 330000 ] || fail "SIG$how: the settings hold '$(saved_color)', not 330000"
done

# A storm of SIGTERM and SIGHUP from the first signal until the process has gone: each
# one only asks again, however late in the quit it lands, so it still ends with status 0.
# The end of a quit is short: a few storms, so that some signals land in it.
for round in 1 2 3 4; do
	rm -f "$SETTINGS_FILE"
	start_picker
	click_in_picker 103 20
	expect_pixels 5 "storm $round: red set" 355 45 330000
	sent=0
	while kill -s TERM "$PICKER_PID" 2>/dev/null && kill -s HUP "$PICKER_PID" 2>/dev/null; do
		sent=$((sent + 2))
	done
	expect_exit "storm $round of $sent signals"
	[ "$(saved_color)" = 330000 ] || fail "storm $round: the settings hold '$(saved_color)'"
done

# A picker started with SIGHUP ignored (as nohup does) keeps ignoring it: after the
# signal the window still follows a press, and Ctrl+Q saves that.
(
	trap '' HUP
	exec "$QUELVA_REAL"
) >"$TEST_TMP/nohup.out" 2>"$TEST_TMP/nohup.err" &
PICKER_PID=$!
track_pid $PICKER_PID
PICKER_WIN=$(wait_for_window Quelva) || fail "no window with SIGHUP ignored"
read -r OX OY < <(window_origin "$PICKER_WIN")
wait_for_pixel $((OX + 45)) $((OY + 90)) d8d8d8 5 || fail "the background never showed"
kill -s HUP "$PICKER_PID"
click_in_picker 154 20
expect_pixels 5 "a press after an ignored SIGHUP" 355 45 660000
quit_picker
[ "$(saved_color)" = 660000 ] || fail "with SIGHUP ignored the settings hold '$(saved_color)'"

# --help, -h, --version and refused options: no display is needed, the running instance is
# not asked.
start_picker
# A refused option ends with status 2, as GNU programs do; -v is no short --version.
for case in --help:0 -h:0 --version:0 --no-such:2 -v:2; do
	arg=${case%:*} expected=${case##*:}
	out=$(env -u DISPLAY timeout -s KILL 10 "$QUELVA_REAL" "$arg" 2>"$TEST_TMP/arg.err")
	status=$?
	[ $status = "$expected" ] || fail "$arg: status $status: $(cat "$TEST_TMP/arg.err")"
	case $arg in
	--help | -h) grep -q -- '--version' <<<"$out" || fail "$arg printed: $out" ;;
	--no-such | -v)
		[ -z "$out" ] && [ "$(head -n 1 "$TEST_TMP/arg.err")" = "quelva: unrecognized option '$arg'" ] ||
			fail "$arg printed '$out' and: $(cat "$TEST_TMP/arg.err")"
		;;
	--version) [ "$(head -n 1 <<<"$out")" = "Quelva 1.0" ] || fail "--version printed: $out" ;;
	esac
done
[ "$(xdotool search --name '^Quelva$' 2>/dev/null | wc -l)" = 1 ] || fail "an argument opened a window"
quit_picker
echo "picker session: ok"
