#!/usr/bin/env bash
# A long session of quelva on a private Xvfb with no window manager: MENUS
# context menus (5000 by default), DRAGS drags between the preview and the
# wells (5000), and OUT drags of the preview to a GTK program (300, skipped
# without python3-gi and GTK 3). Prints quelva's RSS and open descriptors at
# the start of each stage, every 1000 rounds and at its end. Last, a red of
# 200 dropped on well 2 and Ctrl+Q: the program must end with status 0 and
# the settings file must hold that well, so it was still alive and answering.
#
#   bash bench/soak.sh [build-dir]      (build/release by default)
#
# A build without the bench programs (asan) borrows the probe of another:
#   SOAKPROBE=build/release/bench/soakprobe MENUS=500 DRAGS=500 OUT=100 bash bench/soak.sh build/asan
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
menus=${MENUS:-5000}
drags=${DRAGS:-5000}
out=${OUT:-300}
probe=${SOAKPROBE:-$build/bench/soakprobe}
peers=$here/../tests/x11/peers
# shellcheck source=bench/xvfb.sh disable=SC1091  # followed with shellcheck -x
source "$here/xvfb.sh"

[ -x "$probe" ] || { echo "soak: $probe is not built" >&2; exit 1; }
[ -x "$build/quelva" ] || { echo "soak: $build/quelva is not built" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "soak: needs xdotool" >&2; exit 1; }

start_xvfb
work=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the EXIT trap
stop_all() {
	local pid
	for pid in "${pids[@]}"; do
		kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
	done
	kill "$XVFB_PID" 2>/dev/null
	wait "$XVFB_PID" 2>/dev/null
	rm -rf "$work"
}
trap stop_all EXIT

home=$work/home
mkdir -p "$home"
export HOME=$home NO_AT_BRIDGE=1 GDK_BACKEND=x11 XDG_RUNTIME_DIR=$work/runtime
# Window points below are device pixels at scale 1.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME GDK_SCALE
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$home/.config/Quelva

"$build/quelva" >"$work/quelva.out" 2>"$work/quelva.err" &
quelva=$!
pids+=("$quelva")
for ((tries = 0; tries < 100; tries++)); do
	window=$(xdotool search --onlyvisible --name '^Quelva$' 2>/dev/null | head -n 1) || true
	[ -n "$window" ] && break
	kill -0 "$quelva" 2>/dev/null || { echo "soak: quelva ended at start-up" >&2; exit 1; }
	sleep 0.1
done
[ -n "$window" ] || { echo "soak: quelva showed no window" >&2; exit 1; }
sleep 0.5

status=0
echo "soak: $menus menus, $drags drags, $out drags out to GTK; quelva pid $quelva" >&2
if [ "$menus" -gt 0 ]; then
	"$probe" menus "$menus" "$quelva" || status=1
fi
if [ "$drags" -gt 0 ]; then
	"$probe" drags "$drags" "$quelva" || status=1
fi

# The GTK peer quits after two minutes of its own, so a new one takes each hundred.
python=
for candidate in python3 /usr/bin/python3; do
	if "$candidate" -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
		2>/dev/null; then
		python=$candidate
		break
	fi
done
if [ "$out" -gt 0 ] && [ -n "$python" ]; then
	for ((left = out, batch = 0; left > 0; left -= 100, batch++)); do
		file=$work/gtk$batch.out
		"$python" "$peers/gtk_peer.py" target 500 400 application/x-color >"$file" 2>/dev/null &
		peer=$!
		pids+=("$peer")
		for ((tries = 0; tries < 100; tries++)); do
			grep -qx ready "$file" && break
			sleep 0.1
		done
		"$probe" out $((left < 100 ? left : 100)) "$quelva" 550 450 "$file" ||
			status=1
		kill "$peer" 2>/dev/null || true
		wait "$peer" 2>/dev/null || true
	done
else
	echo "soak: no drags out (OUT=0, or no python3 with GTK 3)" >&2
fi

# Still answering: a last drop, then a clean quit that saves it.
"$probe" set 200 2 "$quelva" || { echo "soak: the last drop did not show" >&2; status=1; }
xdotool mousemove --window "$window" 200 90 windowfocus "$window" key ctrl+q
for ((tries = 0; tries < 100; tries++)); do
	kill -0 "$quelva" 2>/dev/null || break
	sleep 0.1
done
if kill -0 "$quelva" 2>/dev/null; then
	echo "alive at the end: yes, but Ctrl+Q did not end it"
	exit 1
fi
code=0
wait "$quelva" || code=$?
well=$(python3 "$peers/settings_file.py" read "$settings" 2>/dev/null | sed -n 's/^2=//p')
echo "exit status after Ctrl+Q: $code; well 2 in the settings file: ${well:-missing} (want c80000ff)"
if [ "$code" = 0 ] && [ "$well" = c80000ff ]; then
	echo "alive and answering at the end: yes"
else
	echo "alive and answering at the end: no"
	status=1
fi
if [ -s "$work/quelva.err" ]; then
	echo "quelva's standard error:"
	tail -n 40 "$work/quelva.err"
fi
exit $status
