# shellcheck shell=bash disable=SC2034 # the variables are for the scripts that source this
# Shared functions for the scripts that run kit programs under weston nested in
# their own Xvfb. Source it, then call start_xvfb and start_weston.

source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"
FRAME=$BUILD_DIR/tests/wayland/headless_frame

# start_weston [weston options...] : a weston on the X server, its socket in a
# private runtime directory; exports WAYLAND_DISPLAY and BE_HOST=wayland, and
# WESTON_X/WESTON_Y, where its output's left-top is on the X screen. With
# WESTON_INI set, weston reads that file (per-output settings) instead of none.
start_weston()
{
	require_tools weston
	local config=--no-config
	[ -z "${WESTON_INI:-}" ] || config=--config=$WESTON_INI
	export XDG_RUNTIME_DIR=$TEST_TMP/runtime
	mkdir -p "$XDG_RUNTIME_DIR"
	chmod 700 "$XDG_RUNTIME_DIR"
	export WAYLAND_DISPLAY=kit-test
	weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --idle-time=0 \
		"$config" "$@" >"$TEST_TMP/weston.log" 2>&1 &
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

# start_sway [config lines...] : sway on its headless backend, its output
# 1024x768 at scale 1 unless the lines say otherwise. sway refuses to run as
# root, so as root it runs as nobody with its own runtime directory (the test's
# clients, root, may still use its sockets). A wayvnc on a private socket
# gives the seat a pointer and a keyboard: without them no client gets input,
# and `swaymsg seat - cursor` and wtype have nothing to drive. Exports
# WAYLAND_DISPLAY, SWAYSOCK, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, BE_HOST=wayland.
start_sway()
{
	require_tools sway swaymsg grim wtype wayvnc setpriv
	local home=$TEST_TMP/sway tries as_user=()
	mkdir -p "$home/runtime"
	chmod 700 "$home/runtime"
	printf '%s\n' 'xwayland disable' 'output HEADLESS-1 resolution 1024x768' "$@" >"$home/config"
	if [ "$(id -u)" = 0 ]; then
		chmod 711 "$TEST_TMP"
		chown -R "$(id -u nobody):$(id -g nobody)" "$home"
		as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
	fi
	export XDG_RUNTIME_DIR=$home/runtime
	env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
		WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
		"${as_user[@]}" sway -c "$home/config" >"$TEST_TMP/sway.log" 2>&1 &
	SWAY_PID=$!
	track_pid "$SWAY_PID"
	for ((tries = 0; tries < 100; tries++)); do
		SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -name 'sway-ipc.*.sock' 2>/dev/null | head -n 1)
		WAYLAND_DISPLAY=$(find "$XDG_RUNTIME_DIR" -name 'wayland-*' ! -name '*.lock' \
			-printf '%f\n' 2>/dev/null | head -n 1)
		[ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ] && SWAYSOCK=$SWAYSOCK swaymsg -t get_version \
			>/dev/null 2>&1 && break
		kill -0 "$SWAY_PID" 2>/dev/null || break
		sleep 0.1
	done
	export SWAYSOCK WAYLAND_DISPLAY
	swaymsg -t get_version >/dev/null 2>&1 || fail "sway did not start: $(tail -n 5 "$TEST_TMP/sway.log")"
	# wayvnc leaves SIGPIPE at its default: a viewer that closes while an update is
	# still being written would end it, and the seat would lose its pointer and keyboard.
	(
		trap '' PIPE
		exec wayvnc -u "$TEST_TMP/vnc.sock" >"$TEST_TMP/wayvnc.log" 2>&1
	) &
	track_pid $!
	for ((tries = 0; tries < 100; tries++)); do
		swaymsg -t get_inputs 2>/dev/null | grep -q '"type": "pointer"' && break
		sleep 0.1
	done
	swaymsg -t get_inputs | grep -q '"type": "pointer"' ||
		fail "the seat got no pointer: $(tail -n 5 "$TEST_TMP/wayvnc.log")"
	# The output's pictures hold the pointer: out of the way, at the left-top.
	swaymsg -q seat - cursor set 0 0
	export XDG_CONFIG_HOME=$TEST_TMP/config
	mkdir -p "$XDG_CONFIG_HOME"
	export BE_HOST=wayland
}

# sway_window APP_ID : print "X Y WIDTH HEIGHT FOCUSED GEOMETRY_HEIGHT" of the
# window's content in layout coordinates (units); nothing when it is not mapped.
sway_window()
{
	swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == sys.argv[1] and node.get("visible"):
        r, w = node["rect"], node["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"],
              int(node["focused"]), node["geometry"]["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1"
}

# wait_for_sway_window APP_ID [seconds] : print what sway_window does, once it
# says the same twice in a row: sway may map the window before it adds its title
# bar, and the content then moves down.
wait_for_sway_window()
{
	local limit=${2:-10} tries seen before=
	for ((tries = 0; tries < limit * 10; tries++)); do
		seen=$(sway_window "$1")
		if [ -n "$seen" ] && [ "$seen" = "$before" ]; then
			echo "$seen"
			return 0
		fi
		before=$seen
		sleep 0.1
	done
	echo "no window $1 within ${limit}s" >&2
	return 1
}

# wait_for_grim X Y PNG SCALE [seconds] : succeed once the output shows the
# image (device pixels) with its left-top at the layout point (X, Y).
wait_for_grim()
{
	local limit=${5:-10} tries w h
	read -r w h < <(identify -format '%w %h\n' "$3")
	for ((tries = 0; tries < limit * 4; tries++)); do
		grim -s "$4" -g "$1,$2 $((w / $4))x$((h / $4))" "$TEST_TMP/seen.png" 2>/dev/null &&
			same_image "$TEST_TMP/seen.png" "$3" && return 0
		sleep 0.25
	done
	echo "the output at ($1, $2) differs from $(basename "$3") in" \
		"$(compare -metric AE "$TEST_TMP/seen.png" "$3" null: 2>&1) pixels" >&2
	return 1
}

# grim_pixel X Y : print the output's color at the layout point as rrggbb.
grim_pixel()
{
	grim -g "$1,$2 1x1" - 2>/dev/null | convert - -depth 8 txt:- 2>/dev/null |
		grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr -d '#' | tr 'A-F' 'a-f'
}

# wait_for_grim_pixel X Y RRGGBB [seconds]
wait_for_grim_pixel()
{
	local limit=${4:-10} tries
	for ((tries = 0; tries < limit * 4; tries++)); do
		[ "$(grim_pixel "$1" "$2")" = "$3" ] && return 0
		sleep 0.25
	done
	echo "pixel ($1, $2) is $(grim_pixel "$1" "$2"), not $3" >&2
	return 1
}

# sway_pointer X Y : the seat's pointer to the centre of the unit at the layout
# point. (Told X, sway puts it half a unit before X.)
sway_pointer()
{
	swaymsg -q seat - cursor set $(($1 + 1)) $(($2 + 1))
}

# sway_click X Y : the pointer to the unit at the layout point, the left button clicked.
sway_click()
{
	sway_pointer "$1" "$2"
	swaymsg -q seat - cursor press button1
	swaymsg -q seat - cursor release button1
}

# find_on_weston FINDER ARGS... : "X Y" on the X screen from a finder run on a shot of
# the output, once it finds something.
find_on_weston()
{
	local tries found x y
	for ((tries = 0; tries < 40; tries++)); do
		import -window root -crop "1000x700+$WESTON_X+$WESTON_Y" +repage -depth 8 "$TEST_TMP/shot.ppm"
		if found=$("$PYTHON" "$(dirname "$0")/peers/$1" "$TEST_TMP/shot.ppm" "${@:2}"); then
			read -r x y <<<"$found"
			echo $((x + WESTON_X)) $((y + WESTON_Y))
			return 0
		fi
		sleep 0.25
	done
	return 1
}

# all_destroyed TRACE : succeed when every object a WAYLAND_DEBUG=client trace
# shows made was destroyed by a request or by the compositor (delete_id)
# before the end. Kinds whose version has no destructor request go only on
# the client's side, unseen here; the asan build's leak check covers them.
all_destroyed()
{
	require_tools python3
	python3 - "$1" <<'PY'
import re, sys
silent = {"wl_registry", "wl_compositor", "wl_shm", "wl_output", "wl_data_device_manager",
          "wl_callback"}
alive = {}
for line in open(sys.argv[1], errors="replace"):
    for kind, oid in re.findall(r"new id ([a-z_0-9]+)@(\d+)", line):
        alive[oid] = kind
    m = re.search(r"-> ([a-z_0-9]+)@(\d+)\.(destroy|release)\(\)", line)
    if m:
        alive.pop(m.group(2), None)
    m = re.search(r"wl_display@1\.delete_id\((\d+)\)", line)
    if m:
        alive.pop(m.group(1), None)
left = sorted(f"{kind}@{oid}" for oid, kind in alive.items() if kind not in silent)
if left:
    print("left:", " ".join(left), file=sys.stderr)
    sys.exit(1)
PY
}
