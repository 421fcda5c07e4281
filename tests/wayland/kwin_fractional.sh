#!/bin/bash
# The picker under KWin on an output of scale 1.5, where the compositor
# offers fractional scales and viewports: told 1.5, the window is drawn at
# 2 and shown through a viewport at its size in units, so the compositor
# scales it down to 1.5 device pixels a unit.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools kwin_wayland dbus-daemon convert identify
PYTHON=$(python_with gi) || exit

export XDG_RUNTIME_DIR=$TEST_TMP/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME=$TEST_TMP/config
mkdir -p "$XDG_CONFIG_HOME"
dbus-daemon --session --nofork --print-address=3 3>"$TEST_TMP/bus" >/dev/null 2>&1 &
track_pid $!
for ((tries = 0; tries < 100; tries++)); do
	[ -s "$TEST_TMP/bus" ] && break
	sleep 0.1
done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$TEST_TMP/bus")
export DBUS_SESSION_BUS_ADDRESS
# The installed binary carries file capabilities, which a container may not
# grant; a copy has none and runs the same.
cp "$(command -v kwin_wayland)" "$TEST_TMP/kwin_wayland"
env -i PATH=/usr/bin:/bin HOME="$TEST_TMP" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
	DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_QPA_PLATFORM=offscreen \
	KWIN_COMPOSE=O2 LIBGL_ALWAYS_SOFTWARE=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
	"$TEST_TMP/kwin_wayland" --virtual --width 1536 --height 1152 --scale 1.5 --socket kit-kwin \
	--no-lockscreen --no-global-shortcuts --no-kactivities >"$TEST_TMP/kwin.log" 2>&1 &
kwin=$!
track_pid "$kwin"
for ((tries = 0; tries < 150; tries++)); do
	[ -S "$XDG_RUNTIME_DIR/kit-kwin" ] && break
	kill -0 "$kwin" 2>/dev/null || break
	sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/kit-kwin" ] || fail "KWin did not start: $(tail -n 5 "$TEST_TMP/kwin.log")"
export WAYLAND_DISPLAY=kit-kwin BE_HOST=wayland

WAYLAND_DEBUG=client run_bg "$QUELVA"
pid=$LAST_PID
trace=$TEST_TMP/quelva.err
for ((tries = 0; tries < 150; tries++)); do
	grep -q 'wp_viewport@[0-9]*\.set_destination(401, 131)' "$trace" && break
	sleep 0.1
done
grep -q 'wp_fractional_scale_v1@[0-9]*\.preferred_scale(180)' "$trace" || fail "KWin did not say 1.5"
grep -q 'wp_viewport@[0-9]*\.set_destination(401, 131)' "$trace" || fail "no viewport of 401 x 131"
grep -q 'create_buffer(new id wl_buffer@[0-9]*, 0, 802, 262, 3208' "$trace" || fail "not drawn at 2"
! grep -q 'set_buffer_scale([^1])' "$trace" || fail "a buffer scale beside the viewport"

# shot MODE : the window's picture; its size and scale in SHOT.
shot()
{
	local tries
	for ((tries = 0; tries < 50; tries++)); do
		SHOT=$("$PYTHON" "$(dirname "$0")/peers/kwin_shot.py" "$TEST_TMP/$1.rgba" "$1" 2>/dev/null) &&
			[ -n "$SHOT" ] && return 0
		sleep 0.1
	done
	fail "no screenshot from KWin"
}
shot logical
[ "$SHOT" = "401 131 1.0" ] || fail "the window in units: $SHOT"
shot native
read -r sw sh scale <<<"$SHOT"
[ "$scale" = 1.5 ] && ((sw >= 601 && sw <= 602 && sh >= 196 && sh <= 197)) ||
	fail "the window on the output: $SHOT"
# The preview's black, scaled down with everything else.
convert -size "${sw}x$sh" -depth 8 "bgra:$TEST_TMP/native.rgba" -alpha off "$TEST_TMP/native.png"
[ "$(convert "$TEST_TMP/native.png" -crop "1x1+$((355 * 3 / 2))+$((45 * 3 / 2))" -depth 8 txt:- |
	grep -o '#[0-9A-F]\{6\}')" = "#000000" ] || fail "the preview is not black on the output"

kill "$pid"
wait_for_exit "$pid" 10 || fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$trace" || fail "protocol errors"
echo PASS
