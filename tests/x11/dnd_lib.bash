# Functions for the drag and drop scripts. Source it after tests/x11/lib.sh and
# tests/x11/peers/picker.bash.

DND_PEER=$PROGS_DIR/dnd_peer

require_dnd_peer()
{
	[ -x "$DND_PEER" ] || skip "$DND_PEER is not built"
}

# start_peer NAME ARGS... : run dnd_peer in the background, its output in $TEST_TMP/NAME.out;
# waits for its window and sets PEER_WIN.
start_peer()
{
	local name=$1
	shift
	"$DND_PEER" "$@" >"$TEST_TMP/$name.out" 2>&1 &
	track_pid $!
	wait_for_line "$TEST_TMP/$name.out" '^ready ' 5 || fail "dnd_peer $* did not start"
	# shellcheck disable=SC2034 # for the scripts that source this
	PEER_WIN=$(sed -n 's/^ready //p' "$TEST_TMP/$name.out" | head -n 1)
}

# expect_line NAME PATTERN [seconds] : a line of the peer's output matches (grep -E).
expect_line()
{
	wait_for_line "$TEST_TMP/$1.out" "$2" "${3:-5}" ||
		fail "$1 printed no line matching '$2'; it printed: $(cat "$TEST_TMP/$1.out")"
}

# expect_no_line NAME PATTERN : no line of the peer's output matches.
expect_no_line()
{
	! grep -qE "$2" "$TEST_TMP/$1.out" ||
		fail "$1 printed a line matching '$2': $(cat "$TEST_TMP/$1.out")"
}

# expect_alive : the picker still runs and still answers the X server.
expect_alive()
{
	kill -0 "$PICKER_PID" 2>/dev/null || fail "quelva ended: $(tail -c 500 "$TEST_TMP/quelva.err")"
	xprop -id "$PICKER_WIN" WM_NAME >/dev/null 2>&1 || fail "the picker's window is gone"
}
