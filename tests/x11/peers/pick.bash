# Functions for the scripts that pick colors from the screen with the real picker. Source
# it after tests/x11/peers/picker.bash.

PICK_PEER=$PROGS_DIR/pick_peer

require_pick_peer()
{
	[ -x "$PICK_PEER" ] || skip "$PICK_PEER is not built"
}

# color_window NAME RRGGBB X Y W H : another client shows a window of one color there;
# returns once it is on the screen.
color_window()
{
	local out=$TEST_TMP/peer-$1.out
	"$PICK_PEER" window "$@" >"$out" 2>&1 &
	track_pid $!
	wait_for_output "$out" ready 5 || fail "the window $1 never showed"
}

# pattern_window NAME X Y W H : another client shows a window whose pixel (x, y) is
# red x % 256, green y % 256, blue 0x80; returns once it is on the screen.
pattern_window()
{
	local out=$TEST_TMP/peer-$1.out
	"$PICK_PEER" pattern "$@" >"$out" 2>&1 &
	track_pid $!
	wait_for_output "$out" ready 5 || fail "the pattern $1 never showed"
}

# expect_grabs "pointer held|free keyboard held|free" : wait until the server's grabs are so.
expect_grabs()
{
	local tries now
	for ((tries = 0; tries < 50; tries++)); do
		now=$("$PROBE" grabs)
		[ "$now" = "$1" ] && return 0
		sleep 0.1
	done
	fail "grabs are '$now', not '$1'"
}

# expect_loupe RRGGBB : the magnifier shows the color at its centre, framed black and white
# on the centre pixel's cell (cells are 10 pixels; the centre one spans 50..59). Its id
# in LOUPE.
expect_loupe()
{
	local lx ly ox=$OX oy=$OY
	LOUPE=$(wait_for_window "Quelva magnifier" 5) || fail "no magnifier"
	read -r lx ly < <(window_origin "$LOUPE")
	# xwininfo counts the loupe's one-pixel border in.
	OX=$((lx + 1)) OY=$((ly + 1))
	expect_pixels 5 "the magnifier" 55 55 "$1" 50 50 000000 59 55 000000 51 51 ffffff \
		52 52 "$1" 57 57 "$1"
	OX=$ox OY=$oy
}

# pick_from_menu : "Pick from Screen", the item before Color Info..., About... and Quit.
pick_from_menu()
{
	open_menu
	menu_keys Up Up Up Up Return
}
