# shellcheck shell=bash disable=SC2034 # WESTON_WINDOW is for the scripts that source this
# Sourced by the Wayland measurements, after start_xvfb: starts weston nested
# in that Xvfb, 640 x 480, its kiosk shell (no panel, no clock: the output
# shows one color until a client's window is on it), and exports its socket
# (WAYLAND_DISPLAY, XDG_RUNTIME_DIR, BE_HOST=wayland) and WESTON_WINDOW, its
# window on the X server. stop_weston stops it, if it runs.
#
# weston composites repaint-window ms before each 60 Hz tick (7 by default);
# at 16 a client's commit shows within a millisecond rather than up to 10 ms
# later, a delay of the compositor's that would fall on every client alike.

start_weston() {
	local dir=$1 tries id=''
	mkdir -p "$dir/runtime"
	chmod 700 "$dir/runtime"
	printf '[core]\nshell=kiosk-shell.so\nrepaint-window=16\nidle-time=0\n' >"$dir/weston.ini"
	XDG_RUNTIME_DIR=$dir/runtime weston --backend=x11-backend.so --use-pixman \
		--socket=bench --config="$dir/weston.ini" --width=640 --height=480 \
		>"$dir/weston.log" 2>&1 &
	WESTON_PID=$!
	for ((tries = 0; tries < 200; tries++)); do
		id=$(xdotool search --onlyvisible --classname '^weston' 2>/dev/null | head -n 1 || true)
		[ -n "$id" ] && [ -S "$dir/runtime/bench" ] && break
		kill -0 "$WESTON_PID" 2>/dev/null || break
		sleep 0.1
	done
	if [ -z "$id" ] || [ ! -S "$dir/runtime/bench" ]; then
		echo "weston did not start: $(tail -n 3 "$dir/weston.log")" >&2
		return 1
	fi
	WESTON_WINDOW=$id
	export XDG_RUNTIME_DIR=$dir/runtime WAYLAND_DISPLAY=bench BE_HOST=wayland
}

stop_weston() {
	[ -z "${WESTON_PID:-}" ] && return 0
	kill "$WESTON_PID" 2>/dev/null
	wait "$WESTON_PID" 2>/dev/null
	WESTON_PID=''
}

# start_display: the Xvfb, the scratch folder `work` (removed at exit with
# both servers) and, with HOST=wayland, weston inside it; `inside` holds the
# watcher's options for weston's window and `keep` what the program's
# environment drops (its runtime folder on X11, where no compositor runs).
start_display() {
	start_xvfb
	work=$(mktemp -d)
	trap 'stop_weston; rm -rf "$work"; kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
	inside=()
	keep=(-u XDG_RUNTIME_DIR)
	if [ "${HOST:-x11}" = wayland ]; then
		start_weston "$work/weston"
		inside=(--inside "$WESTON_WINDOW")
		keep=()
	fi
}
