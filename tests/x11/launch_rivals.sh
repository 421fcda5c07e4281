#!/bin/bash
# Single launch against rivals: another client that takes the launch selection and
# leaves, one that holds it and never answers, and a first picker that stops answering
# or is killed while a second one starts. Each time exactly one picker owns the claim
# and later launches come to it, and a launch never ends without a window somewhere.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
MEDDLER=$PROGS_DIR/meddler
require_picker
[ -x "$MEDDLER" ] || skip "$MEDDLER is not built"
start_xvfb
use_fresh_home
SELECTION=_QUELVA_APP_application_x_vnd_pxn_Quelva

owner()
{
	"$PROBE" owner "$SELECTION"
}

# picker_of PID : print the id of the mapped picker window of that process (10 s).
picker_of()
{
	local tries id
	for ((tries = 0; tries < 100; tries++)); do
		id=$(xdotool search --all --onlyvisible --pid "$1" --name '^Quelva$' 2>/dev/null | head -n 1)
		[ -n "$id" ] && echo "$id" && return 0
		kill -0 "$1" 2>/dev/null || break
		sleep 0.1
	done
	return 1
}

# expect_comes_forward : a new launch ends with status 0 and opens no window.
expect_comes_forward()
{
	local before
	before=$(xdotool search --onlyvisible --name '^Quelva$' | wc -l)
	run_bg "$QUELVA"
	wait_for_exit "$LAST_PID" 10 || fail "$1: a later launch did not end"
	[ "$EXIT_STATUS" = 0 ] || fail "$1: a later launch ended with status $EXIT_STATUS"
	[ "$(xdotool search --onlyvisible --name '^Quelva$' | wc -l)" = "$before" ] ||
		fail "$1: a later launch opened a window"
}

# close_picker PID WINDOW : the close box; the picker ends with status 0.
close_picker()
{
	close_window "$2"
	wait_for_exit "$1" 10 || fail "the close box did not end picker $1"
	[ "$EXIT_STATUS" = 0 ] || fail "picker $1 ended with status $EXIT_STATUS"
}

# A client takes the selection and leaves: the picker takes it back.
start_picker
claim=$(owner)
[ "$claim" != 0x0 ] || fail "the picker holds no launch claim"
"$MEDDLER" take "$SELECTION" || fail "the meddler could not take the selection"
for ((tries = 0; tries < 50; tries++)); do
	[ "$(owner)" = "$claim" ] && break
	sleep 0.1
done
[ "$(owner)" = "$claim" ] || fail "the picker did not take its claim back ($(owner), not $claim)"
expect_comes_forward "after a client took the claim and left"
close_picker "$PICKER_PID" "$PICKER_WIN"

# A client holds the selection and never answers: a launch waits, then takes over.
"$MEDDLER" hold "$SELECTION" >"$TEST_TMP/holder.out" &
track_pid $!
wait_for_output "$TEST_TMP/holder.out" holding 5 || fail "the meddler did not hold the selection"
start_picker
expect_comes_forward "after taking over from a client that never answers"
close_picker "$PICKER_PID" "$PICKER_WIN"

# The first picker stops answering: a second launch takes over after its wait, and the
# first, woken again, leaves the claim with it.
run_bg "$QUELVA"
first=$LAST_PID
first_win=$(picker_of "$first") || fail "the first picker showed no window"
kill -STOP "$first"
run_bg "$QUELVA"
second=$LAST_PID
second_win=$(picker_of "$second") || fail "no window after the first picker stopped answering"
claim=$(owner)
kill -CONT "$first"
expect_comes_forward "with two pickers"
[ "$(owner)" = "$claim" ] || fail "the claim moved back to the first picker"
close_picker "$first" "$first_win"
close_picker "$second" "$second_win"

# The first picker is killed while a second starts: the second opens its window.
for round in 1 2 3; do
	run_bg "$QUELVA"
	first=$LAST_PID
	picker_of "$first" >/dev/null || fail "round $round: the first picker showed no window"
	kill -STOP "$first"
	run_bg "$QUELVA"
	second=$LAST_PID
	kill -KILL "$first"
	wait "$first" 2>/dev/null
	second_win=$(picker_of "$second") || fail "round $round: no window after the first was killed"
	close_picker "$second" "$second_win"
done
echo "launch rivals: ok"
