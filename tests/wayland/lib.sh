# shellcheck shell=bash disable=SC2034 # the variables are for the scripts that source this
# Shared functions for the scripts that run kit programs under weston nested in
# their own Xvfb. Source it, then call start_xvfb and start_weston.

source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
FRAME=$BUILD_DIR/tests/wayland/headless_frame

# start_weston [weston options...] : a weston on the X server, its socket in a
# private runtime directory; exports WAYLAND_DISPLAY and BE_HOST=wayland, and
# WESTON_X/WESTON_Y, where its output's left-top is on the X screen.
start_weston()
{
	require_tools weston
	export XDG_RUNTIME_DIR=$TEST_TMP/runtime
	mkdir -p "$XDG_RUNTIME_DIR"
	chmod 700 "$XDG_RUNTIME_DIR"
	export WAYLAND_DISPLAY=kit-test
	weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --idle-time=0 \
		--no-config "$@" >"$TEST_TMP/weston.log" 2>&1 &
	WESTON_PID=$!
	track_pid "$WESTON_PID"
	local id='' tries
	for ((tries = 0; tries < 200; tries++)); do
		id=$(xdotool search --onlyvisible --classname '^weston' 2>/dev/null | head -n 1)
		[ -n "$id" ] && break
		kill -0 "$WESTON_PID" 2>/dev/null || break
		sleep 0.1
	done
	[ -n "$id" ] || fail "weston did not start: $(tail -n 5 "$TEST_TMP/weston.log")"
	read -r WESTON_X WESTON_Y < <(window_origin "$id")
	for ((tries = 0; tries < 100; tries++)); do
		[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
		sleep 0.1
	done
	[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston made no socket"
	export BE_HOST=wayland
	# Keys and buttons reach weston's seat through its X window.
	xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
	WESTON_WINDOW=$id
}

# same_image A B : succeed when two images have the same size and pixels.
same_image()
{
	[ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# wait_for_image X Y PNG [seconds] : succeed once the X screen shows the image at (X, Y).
wait_for_image()
{
	local limit=${4:-10} tries size
	size=$(identify -format '%wx%h' "$3")
	for ((tries = 0; tries < limit * 4; tries++)); do
		import -window root -crop "$size+$1+$2" +repage "$TEST_TMP/seen.png" 2>/dev/null
		same_image "$TEST_TMP/seen.png" "$3" && return 0
		sleep 0.25
	done
	echo "the screen at ($1, $2) differs from $(basename "$3") in" \
		"$(compare -metric AE "$TEST_TMP/seen.png" "$3" null: 2>&1) pixels" >&2
	return 1
}
