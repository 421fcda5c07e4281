# shellcheck shell=bash disable=SC2034 # the variables are for the scripts that source this
# Shared functions for the scripts that run kit programs under their own Xvfb.
# Source it, then call start_xvfb. Scripts exit 77 (skipped) when a tool is missing, and
# fail then in CI.
#
#   BUILD_DIR   the build tree (set by CTest; defaults to build/dev)
#   SOURCE_DIR  the source tree (set by CTest)

BUILD_DIR=${BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/dev}
SOURCE_DIR=${SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
PROGS_DIR=$BUILD_DIR/tests/x11
QUELVA=$BUILD_DIR/quelva
PROBE=$PROGS_DIR/x11probe

# These scripts test the X11 host: a Wayland session around them would
# otherwise choose the Wayland one (and GTK peers would follow it).
unset WAYLAND_DISPLAY
export BE_HOST=x11

_x11_pids=()
_x11_tmp=$(mktemp -d "${TMPDIR:-/tmp}/x11test.XXXXXX")
TEST_TMP=$_x11_tmp

_x11_cleanup()
{
	local pid
	for ((i = ${#_x11_pids[@]} - 1; i >= 0; i--)); do
		pid=${_x11_pids[i]}
		kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
	done
	rm -rf "$_x11_tmp"
}
trap _x11_cleanup EXIT

# Stop with a message; the script fails.
fail()
{
	echo "FAIL: $*" >&2
	exit 1
}

# In CI (CI=true) a skip is a failure: a tool missing there is a broken set-up.
skip()
{
	if [ "${CI:-}" = true ]; then
		echo "FAIL: would skip, and CI runs everything: $*" >&2
		exit 1
	fi
	echo "SKIP: $*" >&2
	exit 77
}

# require_tools tool... : skip the script when one is not installed.
require_tools()
{
	local tool
	for tool in "$@"; do
		command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
	done
}

# Remember a background process so that it is ended when the script exits.
track_pid()
{
	_x11_pids+=("$1")
}

# start_xvfb [server options...] : start a private X server on a display number
# it chooses itself and export DISPLAY. Also gives the programs a private
# settings directory (XDG_CONFIG_HOME). XVFB_SCREEN sets the screen (1024x768x24
# unless set).
start_xvfb()
{
	require_tools Xvfb xdotool xdpyinfo xprop xwininfo import
	# The server picks a free number and tells it: probing for a free one here
	# would race other test runs on the machine.
	local fifo=$_x11_tmp/displayfd number
	rm -f "$fifo"
	mkfifo "$fifo"
	Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset "$@" \
		3>"$fifo" >"$_x11_tmp/xvfb.log" 2>&1 &
	track_pid $!
	read -r -t 20 number <"$fifo" || fail "Xvfb did not start: $(cat "$_x11_tmp/xvfb.log")"
	export DISPLAY=":$number"
	xdpyinfo >/dev/null 2>&1 || fail "Xvfb $DISPLAY did not answer"
	export XDG_CONFIG_HOME=$_x11_tmp/config
	mkdir -p "$XDG_CONFIG_HOME"
}

# run_bg program args... : start a program in the background; its pid in LAST_PID,
# its output in $TEST_TMP/<name>.out and .err.
run_bg()
{
	local name
	name=$(basename "$1")
	# Appending, so that a script may empty the file while the program writes.
	: >"$_x11_tmp/$name.out"
	"$@" >>"$_x11_tmp/$name.out" 2>"$_x11_tmp/$name.err" &
	LAST_PID=$!
	track_pid "$LAST_PID"
}

# wait_for_window NAME [seconds] : print the id of a mapped window titled exactly NAME.
wait_for_window()
{
	local name=$1 limit=${2:-10} tries id
	for ((tries = 0; tries < limit * 10; tries++)); do
		id=$(LC_ALL=C xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
		if [ -n "$id" ]; then
			echo "$id"
			return 0
		fi
		sleep 0.1
	done
	echo "no window named '$name' within ${limit}s" >&2
	return 1
}

# wait_for_focus ID [seconds] : succeed once the window holds the keyboard.
wait_for_focus()
{
	local limit=${2:-10} tries
	for ((tries = 0; tries < limit * 10; tries++)); do
		[ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
		sleep 0.1
	done
	echo "window $1 did not get the keyboard within ${limit}s" >&2
	return 1
}

# wait_for_gone ID [seconds] : succeed once the window is no longer viewable.
wait_for_gone()
{
	local id=$1 limit=${2:-10} tries
	for ((tries = 0; tries < limit * 10; tries++)); do
		xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || return 0
		sleep 0.1
	done
	return 1
}

# wait_for_exit PID [seconds] : wait for a background process of this shell to end and
# put its status in EXIT_STATUS; fails when it still runs. Call it directly, not in $(...):
# a subshell cannot collect its parent's children.
wait_for_exit()
{
	local pid=$1 limit=${2:-10} tries
	for ((tries = 0; tries < limit * 10; tries++)); do
		if ! kill -0 "$pid" 2>/dev/null; then
			wait "$pid"
			EXIT_STATUS=$?
			return 0
		fi
		sleep 0.1
	done
	echo "process $pid still runs after ${limit}s" >&2
	return 1
}

# window_origin ID : print "X Y", the screen position of the window's content.
window_origin()
{
	xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
		END {print x, y}'
}

# window_size ID : print "WIDTH HEIGHT".
window_size()
{
	xwininfo -id "$1" | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w, h}'
}

# pixel_at X Y : print the screen's color at (X, Y) as rrggbb, lower case.
pixel_at()
{
	import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
		grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr -d '#' | tr 'A-F' 'a-f'
}

# wait_for_pixel X Y RRGGBB [seconds] : succeed once the screen shows that color there.
wait_for_pixel()
{
	local limit=${4:-10} tries
	for ((tries = 0; tries < limit * 4; tries++)); do
		[ "$(pixel_at "$1" "$2")" = "$3" ] && return 0
		sleep 0.25
	done
	echo "pixel ($1, $2) is $(pixel_at "$1" "$2"), not $3" >&2
	return 1
}

# move_to X Y : move the pointer and wait until it is there. (xdotool's --sync waits
# for a motion, so it never returns when the pointer is already at the point.)
move_to()
{
	local X='' Y=''
	eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=[0-9]+$')"
	[ "$X $Y" = "$1 $2" ] && return 0
	xdotool mousemove --sync "$1" "$2"
}

# click_at X Y [button] : move the pointer to a screen point and click.
click_at()
{
	move_to "$1" "$2"
	xdotool click "${3:-1}"
}

# close_window ID : send WM_DELETE_WINDOW, as a window manager's close box does.
close_window()
{
	"$PROBE" close "$1"
}

# clipboard_get : print the CLIPBOARD's text (UTF8_STRING); fails when there is none.
clipboard_get()
{
	"$PROBE" clip-get
}

# clipboard_set TEXT : own CLIPBOARD with TEXT in the background until another client takes it.
clipboard_set()
{
	local owner
	owner=$("$PROBE" owner CLIPBOARD)
	"$PROBE" clip-set "$1" >/dev/null &
	track_pid $!
	"$PROBE" wait-owner CLIPBOARD "$owner"
}

# prop WINDOW NAME : print a property's value as xprop shows it after " = ".
prop()
{
	xprop -id "$1" "$2" | sed -n 's/^[^=]*= //p'
}

# wait_for_output FILE PATTERN [seconds] : succeed once a line of FILE matches PATTERN
# (grep -E, the whole line).
wait_for_output()
{
	local limit=${3:-10} tries
	for ((tries = 0; tries < limit * 10; tries++)); do
		grep -qxE "$2" "$1" 2>/dev/null && return 0
		sleep 0.1
	done
	echo "no line '$2' in $(basename "$1") within ${limit}s; it has:" >&2
	tail -n 5 "$1" >&2
	return 1
}

# expect_no_x_errors NAME : fail when the program NAME (run by run_bg) logged protocol
# errors; the host logs on stderr each kind it does not expect.
expect_no_x_errors()
{
	! grep "X error" "$_x11_tmp/$1.err" >&2 || fail "$1 caused protocol errors"
}

# start_openbox : a window manager on the test server, once it manages new windows.
# openbox announces itself before it takes map requests, and may drop one that comes
# in between, so a throwaway xlogo must be framed (WM_STATE set) before we go on.
start_openbox()
{
	openbox --sm-disable >"$TEST_TMP/openbox.log" 2>&1 &
	track_pid $!
	local tries probe
	for ((tries = 0; tries < 100; tries++)); do
		xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
		sleep 0.1
	done
	xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
	for ((tries = 0; tries < 10; tries++)); do
		xlogo -name openbox-probe -geometry 20x20+0+0 &
		probe=$!
		if wait_for_wm_state openbox-probe; then
			kill "$probe"
			wait "$probe" 2>/dev/null
			return 0
		fi
		kill "$probe"
		wait "$probe" 2>/dev/null
	done
	fail "openbox never managed a window"
}

# wait_for_wm_state NAME : succeed once a window of that WM_CLASS name is managed (1 s).
wait_for_wm_state()
{
	local tries id
	for ((tries = 0; tries < 10; tries++)); do
		for id in $(xdotool search --classname "^$1\$" 2>/dev/null); do
			xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state' && return 0
		done
		sleep 0.1
	done
	return 1
}
