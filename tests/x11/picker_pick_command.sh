#!/usr/bin/env bash
# `quelva --pick`: a pick with no window of the program's. A click or Return prints the color
# under it (in the format asked for) and exits 0, Escape exits 1 printing nothing, and a pick that cannot run says why in one
# line on standard error and exits 2. It writes no settings, and a picker that runs meanwhile
# neither stops it nor hears of it.
# shellcheck source=tests/x11/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/x11/peers/picker.bash
source "$(dirname "$0")/peers/picker.bash"
# shellcheck source=tests/x11/peers/pick.bash
source "$(dirname "$0")/peers/pick.bash"

require_picker
require_pick_peer
start_xvfb
use_fresh_home
rm -rf "$XDG_CONFIG_HOME"
color_window target 2a7f3c 600 400 200 150
OUT=$TEST_TMP/pick.out
ERR=$TEST_TMP/pick.err

# start_pick ARGS... : run `quelva --pick ARGS` in the background; its pid in PICK_PID.
start_pick()
{
	"$QUELVA" --pick "$@" >"$OUT" 2>"$ERR" &
	PICK_PID=$!
	track_pid "$PICK_PID"
}

# expect_pick STATUS STDOUT WHAT : the pick ends with STATUS, having printed exactly STDOUT;
# with status 2, one line on standard error.
expect_pick()
{
	wait_for_exit "$PICK_PID" 10 || fail "$3: the pick did not end"
	[ "$EXIT_STATUS" = "$1" ] || fail "$3: status $EXIT_STATUS, not $1 ($(cat "$ERR"))"
	[ "$(cat "$OUT")" = "$2" ] || fail "$3: printed '$(cat "$OUT")', not '$2'"
	if [ "$1" = 2 ]; then
		[ "$(wc -l <"$ERR")" = 1 ] || fail "$3: standard error is not one line: $(cat "$ERR")"
	else
		[ ! -s "$ERR" ] || fail "$3: standard error: $(cat "$ERR")"
	fi
}

# A click takes the color under it; Escape gives up.
move_to 700 475
start_pick
expect_grabs "pointer held keyboard held"
wait_for_window "Quelva magnifier" 5 >/dev/null || fail "no magnifier"
xdotool click 1
expect_pick 0 "#2a7f3c" "a click"
expect_grabs "pointer free keyboard free"
start_pick --format rgb
expect_grabs "pointer held keyboard held"
xdotool key Return
expect_pick 0 "rgb(42, 127, 60)" "Return, in another format"
start_pick --format hex
expect_grabs "pointer held keyboard held"
xdotool key Escape
expect_pick 1 "" "Escape"
[ ! -e "$XDG_CONFIG_HOME" ] || fail "the pick wrote settings: $(ls -R "$XDG_CONFIG_HOME")"

# While the picker runs, and while another pick runs (it holds the grabs): the second says
# why it cannot run, the first still takes its color, the picker has not moved on.
start_picker
start_pick
first=$PICK_PID
expect_grabs "pointer held keyboard held"
start_pick
expect_pick 2 "" "a second pick"
grep -q 'holds the pointer' "$ERR" || fail "the second pick did not say why: $(cat "$ERR")"
PICK_PID=$first
: >"$ERR"
move_to 620 410
xdotool click 1
expect_pick 0 "#2a7f3c" "the pick beside the picker"
kill -0 "$PICKER_PID" || fail "the picker ended"
expect_pixels 5 "the picker's preview" 355 45 000000
quit_picker

for bad in "--format" "--format nonsense" "--pick-me" "#123456"; do
	# shellcheck disable=SC2086 # each case is words
	start_pick $bad
	expect_pick 2 "" "--pick $bad"
done
exit 0
