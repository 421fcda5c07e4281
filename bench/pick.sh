#!/usr/bin/env bash
# The cost of a pick from the screen on a private Xvfb: with the pick running,
# the pointer moves one pixel every 5 ms for 5 s (XTEST through xdotool). Prints
# the CPU that quelva and the X server spend per second of moving, over RUNS
# runs (3 by default), each with a fresh, empty HOME.
#
#   bash bench/pick.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
runs=${RUNS:-3}
probe=$build/tests/x11/x11probe
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=bench/stats.sh
source "$here/stats.sh"

[ -x "$build/quelva" ] || { echo "pick: $build/quelva is not built" >&2; exit 1; }
[ -x "$probe" ] || { echo "pick: $probe is not built" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "pick: needs xdotool" >&2; exit 1; }

start_xvfb
work=$(mktemp -d)
trap 'rm -rf "$work"; kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT

# utime + stime of a process, in clock ticks.
ticks() {
	awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# Waits (5 s) until the server's grabs are as asked.
await_grabs() {
	local tries
	for ((tries = 0; tries < 50; tries++)); do
		[ "$("$probe" grabs)" = "$1" ] && return 0
		sleep 0.1
	done
	return 1
}

moves=(mousemove 300 400)
for ((i = 1; i <= 1000; i++)); do
	moves+=(sleep 0.005 mousemove $((300 + i % 400)) $((400 + i / 400)))
done

hz=$(getconf CLK_TCK)
: >"$work/runs"
for ((run = 0; run < runs; run++)); do
	home=$(mktemp -d "$work/home.XXXXXX")
	env -u XDG_CONFIG_HOME HOME="$home" "$build/quelva" &
	pid=$!
	id=
	for ((tries = 0; tries < 100; tries++)); do
		id=$(xdotool search --onlyvisible --name '^Quelva$' 2>/dev/null | head -n 1) || true
		[ -n "$id" ] && break
		sleep 0.1
	done
	xdotool mousemove 400 260 windowfocus "$id" key ctrl+p
	if ! await_grabs "pointer held keyboard held"; then
		echo "pick: run $((run + 1)): the pick did not start" >&2
		kill "$pid"
		continue
	fi
	before=$(ticks "$pid") server_before=$(ticks "$XVFB_PID") start=$(date +%s.%N)
	xdotool "${moves[@]}"
	after=$(ticks "$pid") server_after=$(ticks "$XVFB_PID") end=$(date +%s.%N)
	xdotool key Escape
	awk -v a="$before" -v b="$after" -v sa="$server_before" -v sb="$server_after" \
		-v t0="$start" -v t1="$end" -v hz="$hz" 'BEGIN {
		printf "pick_cpu_pct=%.1f server_cpu_pct=%.1f\n", 100 * (b - a) / hz / (t1 - t0),
			100 * (sb - sa) / hz / (t1 - t0) }' >>"$work/runs"
	kill "$pid"
	wait "$pid" 2>/dev/null || true
done
[ -s "$work/runs" ] || { echo "pick: no run succeeded"; exit 1; }

f=$work/runs
echo
echo "pick with the pointer moving every 5 ms, $(wc -l <"$f") runs (medians, min-max):"
echo "  quelva $(median pick_cpu_pct "$f") % of one core ($(min_of pick_cpu_pct "$f")-$(max_of pick_cpu_pct "$f"))," \
	"Xvfb $(median server_cpu_pct "$f") % ($(min_of server_cpu_pct "$f")-$(max_of server_cpu_pct "$f"))"
