# Functions for the scripts that drive the real picker under Xvfb. Source it after
# tests/x11/lib.sh; it gives each script a fresh HOME and settings directory.
#
# Window coordinates below are the picker's content area: (0, 0) to (400, 130). At a device
# scale, set PICKER_SCALE: a window point then names the left-top device pixel of its block.

PEERS_DIR=$SOURCE_DIR/tests/x11/peers
SETTINGS_FILE=

# use_fresh_home : HOME and XDG_CONFIG_HOME in the test's temporary directory.
use_fresh_home()
{
	export HOME=$TEST_TMP/home
	export XDG_CONFIG_HOME=$HOME/.config
	mkdir -p "$XDG_CONFIG_HOME"
	# shellcheck disable=SC2034 # for the scripts that source this
	SETTINGS_FILE=$XDG_CONFIG_HOME/Quelva
}

# require_picker : skip unless the program and the probe are built and python3 can read
# what they show.
require_picker()
{
	[ -x "$QUELVA" ] || skip "$QUELVA is not built"
	[ -x "$PROBE" ] || skip "$PROBE is not built"
	require_tools python3
}

# start_picker [BACKGROUND] : run the picker in the background and wait for its window
# and its first frame (the background color, rrggbb, d8d8d8 unless restored otherwise).
# Sets PICKER_PID, PICKER_WIN and the content area's screen origin OX, OY.
start_picker()
{
	run_bg "$QUELVA"
	PICKER_PID=$LAST_PID
	local tries
	for ((tries = 0; tries < 100; tries++)); do
		PICKER_WIN=$(xdotool search --onlyvisible --name '^Quelva$' 2>/dev/null | head -n 1)
		[ -n "$PICKER_WIN" ] && break
		if ! kill -0 "$PICKER_PID" 2>/dev/null; then
			wait "$PICKER_PID"
			fail "quelva ended (status $?) without opening a window:" \
				"$(head -c 300 "$TEST_TMP/$(basename "$QUELVA").err")"
		fi
		sleep 0.1
	done
	[ -n "$PICKER_WIN" ] || fail "quelva showed no window named Quelva within 10s"
	read -r OX OY < <(window_origin "$PICKER_WIN")
	# Let the first frame reach the screen before anything probes it.
	wait_for_pixel $(at 45 90) "${1:-d8d8d8}" 5 || fail "the background never showed"
}

# expect_exit HOW : the picker ends with status 0 after HOW.
expect_exit()
{
	wait_for_exit "$PICKER_PID" 10 || fail "$1 did not end quelva"
	[ "$EXIT_STATUS" = 0 ] || fail "quelva ended with status $EXIT_STATUS after $1"
}

# quit_picker : Ctrl+Q in the window; the program must end with status 0.
quit_picker()
{
	key_in_picker ctrl+q
	expect_exit Ctrl+Q
}

# at X Y : the screen point of a window point.
at()
{
	echo $((OX + $1 * ${PICKER_SCALE:-1})) $((OY + $2 * ${PICKER_SCALE:-1}))
}

# key_in_picker KEY... : type keys into the picker. With no window manager the keyboard
# follows the pointer until a client (a Qt peer does) sets the focus itself.
key_in_picker()
{
	move_to $(at 200 90)
	xdotool windowfocus "$PICKER_WIN"
	xdotool key --delay 40 "$@"
}

# press_at X Y [button] : a click at a screen point, the release right after the press. The
# kit takes it as a slow hand's click: a slider tracks to where the button came up, a drag
# that starts late drops there, wherever the pointer goes next. What the click did shows in
# the picker's pixels, which the caller waits for.
press_at()
{
	move_to "$1" "$2"
	xdotool mousedown "${3:-1}" mouseup "${3:-1}"
}

# click_in_picker X Y [button] : click a window point.
click_in_picker()
{
	press_at $(at "$1" "$2") "${3:-1}"
}

# expect_pixels SECONDS LABEL X Y RRGGBB [X Y RRGGBB ...] : wait until every window point
# shows its color; fail naming LABEL and every point that does not.
expect_pixels()
{
	local limit=$1 label=$2
	shift 2
	local tries shot bad
	for ((tries = 0; tries < limit * 4 + 1; tries++)); do
		shot=$TEST_TMP/screen.ppm
		import -window root -depth 8 "ppm:$shot" 2>/dev/null
		bad=$(python3 "$PEERS_DIR/pixels.py" "$shot" "$OX" "$OY" "$@")
		[ -z "$bad" ] && return 0
		sleep 0.25
	done
	fail "$label: $bad"
}

# own_clipboard TEXT : the probe takes CLIPBOARD with TEXT (until another client takes it);
# returns once it is the owner. It says "served N bytes" in CLIP_OWNER_LOG for each answer.
CLIP_OWNER_LOG=$TEST_TMP/clip-owner.out
own_clipboard()
{
	local owner
	owner=$("$PROBE" owner CLIPBOARD)
	"$PROBE" clip-set "$1" >"$CLIP_OWNER_LOG" &
	track_pid $!
	"$PROBE" wait-owner CLIPBOARD "$owner" || fail "the probe did not get CLIPBOARD"
}

# expect_clipboard TEXT HOW : another client reads TEXT on CLIPBOARD after HOW.
expect_clipboard()
{
	local tries text
	for ((tries = 0; tries < 50; tries++)); do
		text=$(clipboard_get 2>/dev/null) && [ "$text" = "$1" ] && return 0
		sleep 0.1
	done
	fail "after $2 the CLIPBOARD holds '$text', not '$1'"
}

# field_text INDEX : the text of channel field 0, 1 or 2, read through the clipboard. The
# clipboard holds a marker first, so an answer given before the copy is not taken for it.
field_text()
{
	local y=$((21 + 25 * $1)) marker="<no copy yet>" tries text
	[ "$1" = 2 ] && y=66
	own_clipboard "$marker"
	click_in_picker 25 "$y"
	key_in_picker ctrl+a ctrl+c
	for ((tries = 0; tries < 50; tries++)); do
		text=$(clipboard_get 2>/dev/null) && [ "$text" != "$marker" ] && break
		sleep 0.05
	done
	echo "$text"
}

# expect_fields TEXT0 TEXT1 TEXT2 : the three channel fields read these texts.
expect_fields()
{
	local i text fields=("$@")
	for i in 0 1 2; do
		text=$(field_text "$i")
		[ "$text" = "${fields[i]}" ] || fail "field $i reads '$text', not '${fields[i]}'"
	done
}

# press_and_move X1 Y1 X2 Y2 [BUTTON] : press at one screen point and move to the other in
# small steps, as a hand does, leaving the button held.
press_and_move()
{
	local x1=$1 y1=$2 x2=$3 y2=$4 i
	move_to "$x1" "$y1"
	xdotool mousedown "${5:-1}"
	for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
		xdotool mousemove $((x1 + (x2 - x1) * i / 12)) $((y1 + (y2 - y1) * i / 12))
		sleep 0.05
	done
}

# drag_between X1 Y1 X2 Y2 [BUTTON] : press, move, and release right after the last move.
# The picker's drags need no pause there: its own windows take the drop where the button came
# up, and towards another program it holds the drop until that one has answered the last
# position. A peer source that needs an answer first is dragged with drag_from_peer.
drag_between()
{
	press_and_move "$@"
	xdotool mouseup "${5:-1}"
}

# drag_from_peer OUT X1 Y1 X2 Y2 : drag_between from a GTK or Qt source whose output is OUT,
# releasing only once the picker's accepting status has reached it (the peer prints "action N"
# when that changes the drag's action): those toolkits drop only what a status accepted.
drag_from_peer()
{
	local out=$1 seen
	shift
	seen=$(wc -l <"$out")
	press_and_move "$@"
	wait_for_new_line "$out" "$seen" '^action [1-9]' 20 ||
		fail "no accepting status reached the peer: $(tail -n +$((seen + 1)) "$out")"
	xdotool mouseup 1
}

# open_menu : a right click on the picker's background; the menu window's id in MENU.
open_menu()
{
	click_in_picker 200 90 3
	# shellcheck disable=SC2034 # for the scripts that source this
	MENU=$(wait_for_window menu 5) || fail "a right click on the background opened no menu"
}

# menu_keys KEY... : the open menu holds the keyboard, so the pointer stays where it is.
menu_keys()
{
	xdotool key --delay 40 "$@"
}

# python_with MODULE... : print a python3 that imports every MODULE, or skip.
python_with()
{
	local python imports
	imports=$(printf 'import %s;' "$@")
	for python in python3 /usr/bin/python3; do
		if command -v "$python" >/dev/null && "$python" -c "$imports" 2>/dev/null; then
			command -v "$python"
			return 0
		fi
	done
	skip "no python3 with $*"
}

# wait_for_line FILE PATTERN [seconds] : succeed once a line of FILE matches PATTERN (grep -E).
wait_for_line()
{
	local limit=${3:-10} tries
	for ((tries = 0; tries < limit * 10; tries++)); do
		grep -qE "$2" "$1" 2>/dev/null && return 0
		sleep 0.1
	done
	return 1
}

# wait_for_new_line FILE SKIP PATTERN [seconds] : like wait_for_line, looking only past the
# first SKIP lines.
wait_for_new_line()
{
	local limit=${4:-10} tries
	for ((tries = 0; tries < limit * 10; tries++)); do
		tail -n "+$(($2 + 1))" "$1" 2>/dev/null | grep -qE "$3" && return 0
		sleep 0.1
	done
	return 1
}

# peer_env : what the GTK and Qt peers need on a bare X server.
peer_env()
{
	export NO_AT_BRIDGE=1 GDK_BACKEND=x11 QT_QPA_PLATFORM=xcb
	export XDG_RUNTIME_DIR=$TEST_TMP/runtime
	mkdir -p "$XDG_RUNTIME_DIR"
	chmod 700 "$XDG_RUNTIME_DIR"
}
