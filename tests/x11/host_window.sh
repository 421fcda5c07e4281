#!/bin/bash
# What a window manager reads from the host's windows: names, class, pid, machine, size
# hints, Motif hints, protocols, types, transient-for, position and the icon; and the
# close box ending the program with status 0.

source "$(dirname "$0")/lib.sh"
DEMO=$PROGS_DIR/hostdemo
[ -x "$DEMO" ] && [ -x "$PROBE" ] || skip "the host test programs are not built"
start_xvfb

# A copy of the demo with the program's resource block, so it has an icon.
cp "$DEMO" "$TEST_TMP/hostdemo"
"$BUILD_DIR/tools/make_resources" attach "$TEST_TMP/hostdemo" \
	"$SOURCE_DIR/resources/icon-large.txt" "$SOURCE_DIR/resources/icon-mini.txt" ||
	fail "could not attach the resources"

run_bg "$TEST_TMP/hostdemo" --dialog
pid=$LAST_PID
out=$TEST_TMP/hostdemo.out
main=$(wait_for_window "Kit d.*") || fail "no main window: $(cat "$TEST_TMP/hostdemo.err")"
dialog=$(wait_for_window Dialog) || fail "no dialog"

check()
{
	local window=$1 name=$2 want=$3 got
	got=$(prop "$window" "$name")
	[ "$got" = "$want" ] || fail "$name is '$got', not '$want'"
}

check "$main" _NET_WM_NAME '"Kit démo ✓"'
# WM_NAME is Latin-1: what has no Latin-1 form is left out.
name=$(xprop -id "$main" -f WM_NAME 8x ' = $0+' WM_NAME | sed -n 's/^[^=]*= //p')
[ "$name" = "0x4b, 0x69, 0x74, 0x20, 0x64, 0xe9, 0x6d, 0x6f, 0x20" ] || fail "WM_NAME is $name"
check "$main" WM_CLASS '"hostdemo", "Hostdemo"'
check "$main" _NET_WM_PID "$pid"
check "$main" WM_CLIENT_MACHINE "\"$(hostname)\""
check "$main" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL
# Functions: move, minimize and close; decorations: border, title, menu and minimize;
# neither resizing nor maximizing.
check "$main" _MOTIF_WM_HINTS '0x3, 0x2c, 0x3a, 0x0, 0x0'
xprop -id "$main" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "no WM_DELETE_WINDOW"

hints=$(xprop -id "$main" WM_NORMAL_HINTS)
for want in "user specified location: 100, 120" "program specified minimum size: 200 by 100" \
	"program specified maximum size: 200 by 100" "window gravity: Static"; do
	grep -qF "$want" <<<"$hints" || fail "WM_NORMAL_HINTS lack '$want': $hints"
done
# With no window manager the requested position holds.
[ "$(window_origin "$main")" = "100 120" ] || fail "the window is at $(window_origin "$main")"
[ "$(window_size "$main")" = "200 100" ] || fail "the window is $(window_size "$main")"

check "$dialog" _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DIALOG
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" ||
	fail "the dialog is not transient for the main window: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
xprop -id "$dialog" _NET_WM_ICON | grep -q 'not found' || fail "a dialog carries an icon"

# Both icon sizes, each as width, height and its pixels; transparent pixels are 0.
icon=$(xprop -id "$main" -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON | sed -n 's/^[^=]*= //p' | tr -d ' ')
IFS=, read -r -a values <<<"$icon"
# The two pictures as they are, then 48 and 64 pixels scaled up from them.
at=0
for size in 16 32 48 64; do
	[ "${values[at]} ${values[at + 1]}" = "$size $size" ] ||
		fail "the icon at value $at is ${values[at]} x ${values[at + 1]}, not $size x $size"
	at=$((at + 2 + size * size))
done
[ "${#values[@]}" = "$at" ] || fail "_NET_WM_ICON holds ${#values[@]} values, not $at"
printf '%s\n' "${values[@]}" | grep -qx 0 || fail "the icon has no transparent pixel"
printf '%s\n' "${values[@]}" | grep -qx 4281584486 || fail "the icon lacks 0xff33cb66"

# Title, position and size changed by the program. The dialog came last and has the
# keyboard; with no window manager a click gives it to the main window. The click must
# come after the dialog took it: the server ignores a focus change older than the last.
wait_for_focus "$dialog" 5 || fail "the dialog never got the keyboard"
: >"$out"
click_at 150 190
wait_for_output "$out" "active 1" 5 || fail "a click did not activate the main window"
xdotool key ctrl+t ctrl+m ctrl+r
renamed=$(wait_for_window Renamed 5) || fail "no window titled Renamed"
[ "$renamed" = "$main" ] || fail "retitling made another window"
check "$main" _NET_WM_NAME '"Renamed"'
for ((tries = 0; tries < 50; tries++)); do
	[ "$(window_origin "$main") $(window_size "$main")" = "50 60 250 150" ] && break
	sleep 0.1
done
[ "$(window_origin "$main")" = "50 60" ] || fail "moved to $(window_origin "$main"), not 50 60"
[ "$(window_size "$main")" = "250 150" ] || fail "resized to $(window_size "$main"), not 250 150"
grep -qF "program specified maximum size: 250 by 150" <<<"$(xprop -id "$main" WM_NORMAL_HINTS)" ||
	fail "the size hints did not follow the new size"
wait_for_pixel 60 110 204080 5 || fail "the pad after moving and resizing"

# The close box: the window asks to quit, the program ends with status 0.
close_window "$main"
wait_for_output "$out" quit 5 || fail "the close box did not reach the window"
wait_for_exit "$pid" 10 || fail "the program did not end after the close box"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"
expect_no_x_errors hostdemo
echo "host window: ok"
