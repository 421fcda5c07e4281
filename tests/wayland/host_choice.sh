#!/bin/bash
# Which host the program chooses by itself: the Wayland one when
# WAYLAND_DISPLAY names a compositor that answers, else the X11 one (saying
# so when WAYLAND_DISPLAY names one that does not); BE_HOST
# forces either. The Wayland host is a module: next to the program in the
# build tree, at a fixed place beside an installed program's folder, and
# nowhere else.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] || skip "the program is not built"

start_xvfb
start_sway
compositor=$WAYLAND_DISPLAY

# run_with HOST WAYLAND_DISPLAY [BE_HOST] : the program's window shows on HOST
# (x11 or wayland) and not on the other; it ends cleanly.
run_with()
{
	local x11_window
	WAYLAND_DISPLAY=$2 BE_HOST=${3:-} run_bg "${PROGRAM:-$QUELVA}"
	local pid=$LAST_PID
	if [ "$1" = wayland ]; then
		wait_for_sway_window Quelva 15 >/dev/null || fail "no window under sway for '$2' '${3:-}'"
		x11_window=$(xdotool search --name '^Quelva$' 2>/dev/null)
		[ -z "$x11_window" ] || fail "an X window as well for '$2' '${3:-}'"
	else
		wait_for_window Quelva 15 >/dev/null || fail "no X window for '$2' '${3:-}'"
		[ -z "$(sway_window Quelva)" ] || fail "a window under sway as well for '$2' '${3:-}'"
	fi
	kill "$pid"
	wait_for_exit "$pid" 10 || fail "the program did not end for '$2' '${3:-}'"
	[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS for '$2' '${3:-}'"
}

# no_module WHY : the program at $PROGRAM has no Wayland host it may load:
# asked for Wayland it says so and ends with 1; choosing by itself it says so
# in one line and takes X11.
no_module()
{
	local status
	# Bounded: a module that holds the start up fails here, not at the test's timeout.
	WAYLAND_DISPLAY=$compositor BE_HOST=wayland timeout 30 "$PROGRAM" >"$TEST_TMP/forced.out" 2>&1
	status=$?
	[ "$status" = 1 ] && grep -q 'cannot load the Wayland host' "$TEST_TMP/forced.out" ||
		fail "$1, BE_HOST=wayland: status $status, $(cat "$TEST_TMP/forced.out")"
	run_with x11 "$compositor"
	local note=$TEST_TMP/quelva.err
	[ "$(grep -c . "$note")" = 1 ] && grep -q 'cannot load the Wayland host.*; using X11' "$note" ||
		fail "$1, chosen by the session: stderr $(cat "$note")"
}

run_with wayland "$compositor"
run_with x11 "$compositor" x11
run_with x11 no-compositor-here
# A named compositor that does not answer is reported in one line before X11 is taken.
[ "$(grep -c . "$TEST_TMP/quelva.err")" = 1 ] &&
	grep -q 'cannot use the Wayland compositor at "no-compositor-here"; using X11' \
		"$TEST_TMP/quelva.err" || fail "a silent WAYLAND_DISPLAY: stderr $(cat "$TEST_TMP/quelva.err")"
run_with x11 ""
run_with wayland "$compositor" wayland
# Asked for and not there: a message and status 1, no window anywhere.
WAYLAND_DISPLAY=no-compositor-here BE_HOST=wayland "$QUELVA" >"$TEST_TMP/none.out" 2>&1
status=$?
[ "$status" = 1 ] && grep -q 'no Wayland compositor answers' "$TEST_TMP/none.out" ||
	fail "BE_HOST=wayland without a compositor: status $status, $(cat "$TEST_TMP/none.out")"

# Installed: the module in its library folder beside the program's bin folder.
mkdir -p "$TEST_TMP/usr/bin" "$TEST_TMP/usr/$MODULE_DIR"
cp "$QUELVA" "$TEST_TMP/usr/bin/"
cp "$BUILD_DIR/quelva-wayland.so" "$TEST_TMP/usr/$MODULE_DIR/"
PROGRAM=$TEST_TMP/usr/bin/quelva run_with wayland "$compositor"
# Not installed with it: the environment's library path and the current
# folder hold a module, and neither is looked at.
rm "$TEST_TMP/usr/$MODULE_DIR/quelva-wayland.so"
cd "$BUILD_DIR" || fail "no build folder"
PROGRAM=$TEST_TMP/usr/bin/quelva LD_LIBRARY_PATH=$BUILD_DIR no_module "a program without its module"
cd - >/dev/null || fail "no test folder"
# Not loadable: a module that is not one.
module=$TEST_TMP/usr/bin/quelva-wayland.so
echo "not a module" >"$module"
PROGRAM=$TEST_TMP/usr/bin/quelva no_module "a damaged module"
# Not a regular file: a FIFO is not opened (opening it would wait for a writer).
rm "$module"
mkfifo "$module"
PROGRAM=$TEST_TMP/usr/bin/quelva no_module "a FIFO in the module's place"
grep -q 'is not a regular file' "$TEST_TMP/forced.out" || fail "FIFO: $(cat "$TEST_TMP/forced.out")"
# Modules whose entry has the wrong shape, is from another build or leads
# nowhere or out of the module: each is refused before it is called.
for misshapen in "$BUILD_DIR"/tests/wayland/misshapen-*.so; do
	[ -f "$misshapen" ] || fail "the misshapen modules are not built"
	rm -f "$module"
	cp "$misshapen" "$module"
	PROGRAM=$TEST_TMP/usr/bin/quelva no_module "$(basename "$misshapen")"
done
echo PASS
