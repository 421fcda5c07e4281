#!/usr/bin/env bash
# A continuous drag of quelva's red slider on a private Xvfb: the pointer
# moves one column every 5 ms for 5 s with button 1 held. Prints quelva's CPU
# per second of dragging and the move-to-preview latency, over RUNS runs
# (3 by default), each with a fresh, empty HOME. SCALE=N runs the picker at a
# device scale of N (through GDK_SCALE), moving N device pixels per column.
# Each run is followed by the same drag over the floor (bench/xfloor --drag: a
# band that follows the pointer, only its columns redrawn), whose CPU is the
# least a client that redraws as the pointer moves spends. HOST=wayland drags
# both as Wayland clients of weston nested in the Xvfb (bench/wlfloor --drag).
#
#   bash bench/drag.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
runs=${RUNS:-3}
scale=${SCALE:-1}
probe=$build/bench/dragprobe
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=bench/stats.sh
source "$here/stats.sh"
# shellcheck source=bench/weston.sh
source "$here/weston.sh"
host=${HOST:-x11}
floor=xfloor
[ "$host" = wayland ] && floor=wlfloor

[ -x "$probe" ] || { echo "drag: $probe is not built" >&2; exit 1; }
[ -x "$build/quelva" ] || { echo "drag: $build/quelva is not built" >&2; exit 1; }

start_xvfb
work=$(mktemp -d)
trap 'stop_weston; rm -rf "$work"; kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
inside=()
if [ "$host" = wayland ]; then
	start_weston "$work/weston"
	inside=(--inside "$WESTON_WINDOW")
fi

: >"$work/runs"
: >"$work/floor"
for ((run = 0; run < runs; run++)); do
	home=$(mktemp -d "$work/home.XXXXXX")
	env -u XDG_CONFIG_HOME HOME="$home" GDK_SCALE="$scale" \
		"$probe" --seconds 5 --period-ms 5 --scale "$scale" "${inside[@]}" -- "$build/quelva" \
		>>"$work/runs" || echo "drag: run $((run + 1)) failed" >&2
	if [ -x "$build/bench/$floor" ] && [ "$scale" = 1 ]; then
		"$probe" --seconds 5 --period-ms 5 --floor "${inside[@]}" -- "$build/bench/$floor" --drag \
			>>"$work/floor" || echo "drag: run $((run + 1)) of $floor failed" >&2
	fi
done
if [ ! -s "$work/runs" ]; then
	echo "drag: no run succeeded"
	exit 1
fi

f=$work/runs
echo
echo "slider drag on $host at scale $scale, $(wc -l <"$f") runs of 5 s (medians, min-max):"
echo "  CPU $(median drag_cpu_pct "$f") % of one core ($(min_of drag_cpu_pct "$f")-$(max_of drag_cpu_pct "$f"); target at most 2.5)"
echo "  CPU by the scheduler's count $(median drag_sched_pct "$f") % ($(min_of drag_sched_pct "$f")-$(max_of drag_sched_pct "$f")), context switches $(median drag_switches_per_s "$f") per second"
echo "  catch-up, each move until the preview shows it or a later one:"
echo "    p50 $(median catchup_p50_ms "$f") ms ($(min_of catchup_p50_ms "$f")-$(max_of catchup_p50_ms "$f"))," \
	"p95 $(median catchup_p95_ms "$f") ms ($(min_of catchup_p95_ms "$f")-$(max_of catchup_p95_ms "$f"); target at most 25)"
echo "  age of what the preview shows, from the move it shows:"
echo "    p50 $(median age_p50_ms "$f") ms ($(min_of age_p50_ms "$f")-$(max_of age_p50_ms "$f"))," \
	"p95 $(median age_p95_ms "$f") ms ($(min_of age_p95_ms "$f")-$(max_of age_p95_ms "$f"))"
echo "  preview changes seen per run: $(median changes "$f") of $(median moves "$f") moves"
if [ -s "$work/floor" ]; then
	g=$work/floor
	echo "  the same drag over $floor --drag: CPU $(median drag_cpu_pct "$g") %" \
		"($(min_of drag_cpu_pct "$g")-$(max_of drag_cpu_pct "$g"); by the scheduler's count" \
		"$(median drag_sched_pct "$g") %), context switches $(median drag_switches_per_s "$g") per second;" \
		"quelva / $floor: $(ratio "$(median drag_sched_pct "$f")" "$(median drag_sched_pct "$g")")" \
		"by the scheduler's count"
fi
