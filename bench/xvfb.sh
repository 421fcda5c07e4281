# shellcheck shell=bash
# Sourced by the X measurements: starts a private Xvfb with no window manager,
# exports DISPLAY, and stops the server when the calling script exits.

start_xvfb() {
	local fifo
	fifo=$(mktemp -u)
	mkfifo "$fifo"
	Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
	XVFB_PID=$!
	trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
	local number
	read -r -t 10 number <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
	rm -f "$fifo"
	export DISPLAY=":$number"
	# The X11 host, even inside a Wayland session.
	unset WAYLAND_DISPLAY
	export BE_HOST=x11
}
