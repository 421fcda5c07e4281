#!/usr/bin/env bash
# Start-up cost of quelva next to xlogo, the floor of an X client (bench/xfloor:
# one window, one frame) and whichever other color pickers are installed: time
# to the first painted window, memory after 1.5 s, CPU and context switches
# ("wakes") over 5 idle seconds, and the CPU of the whole run ("CPU ms",
# start-up in effect when the idle seconds cost nothing).
# Each run gets a fresh, empty HOME on a private Xvfb. SCALE=N runs every
# program with GDK_SCALE=N: quelva (and any GTK picker) at a device scale of N.
# SCALES="1 2" runs quelva once per scale in each round instead, beside the
# others at their own scale, and compares every scale with the first.
# HOST=wayland runs quelva as a Wayland client of weston nested in the Xvfb,
# beside bench/wlfloor (the same floor over wl_shm) and foot if installed; the
# first paint is then when weston's window shows the client's frame.
#
#   bash bench/startup.sh [build-dir]      (RUNS=7 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
runs=${RUNS:-7}
firstpaint=$build/bench/firstpaint
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=bench/stats.sh
source "$here/stats.sh"
# shellcheck source=bench/weston.sh
source "$here/weston.sh"
host=${HOST:-x11}

[ -x "$firstpaint" ] || { echo "startup: $firstpaint is not built" >&2; exit 1; }
[ -x "$build/quelva" ] || { echo "startup: $build/quelva is not built" >&2; exit 1; }

names=(quelva)
commands=("$build/quelva")
scales=("${SCALE:-}")
if [ -n "${SCALES:-}" ]; then
	names=()
	commands=()
	scales=()
	for scale in $SCALES; do
		names+=("quelva@$scale")
		commands+=("$build/quelva")
		scales+=("$scale")
	done
fi
quelva=${names[0]}
# add NAME COMMAND: another program to measure, at the common scale.
add() {
	names+=("$1")
	commands+=("$2")
	scales+=("${SCALE:-}")
}
# The floor of any client on the host: one window the picker's size, one frame.
if [ "$host" = wayland ]; then
	floor=wlfloor
	[ -x "$build/bench/wlfloor" ] && add wlfloor "$build/bench/wlfloor"
	command -v foot >/dev/null && add foot "foot --log-level=none"
else
	floor=xfloor
	add xlogo xlogo
	[ -x "$build/bench/xfloor" ] && add xfloor "$build/bench/xfloor"
	for other in gpick gcolor3 kcolorchooser; do
		command -v "$other" >/dev/null && add "$other" "$other"
	done
	command -v zenity >/dev/null && add zenity "zenity --color-selection"
fi

start_display

# one_run COMMAND SCALE
one_run() {
	local home
	home=$(mktemp -d "$work/home.XXXXXX")
	# shellcheck disable=SC2086  # the command's words are meant to split
	env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME "${keep[@]}" \
		${2:+GDK_SCALE="$2"} HOME="$home" "$firstpaint" "${inside[@]}" -- $1
}

# Interleaved, so a change in the machine's load falls on every program alike.
echo "startup: ${names[*]}, 1 warm-up and $runs runs each, interleaved" >&2
for i in "${!names[@]}"; do
	one_run "${commands[$i]}" "${scales[$i]}" >/dev/null || true
	: >"$work/${names[$i]}"
done
for ((run = 0; run < runs; run++)); do
	for i in "${!names[@]}"; do
		one_run "${commands[$i]}" "${scales[$i]}" >>"$work/${names[$i]}" ||
			echo "startup: a run of ${names[$i]} failed" >&2
	done
done

printf '\n%-14s %26s %8s %26s %8s %22s\n' program "first paint ms (min-max)" "CPU ms" \
	"PSS KiB (min-max)" "RSS KiB" "idle 5 s: CPU ms, wakes"
for name in "${names[@]}"; do
	f=$work/$name
	if [ ! -s "$f" ]; then
		printf '%-14s %26s\n' "$name" "no successful run"
		continue
	fi
	printf '%-14s %10s (%6s-%6s) %8s %10s (%6s-%6s) %8s %14s %7s\n' "$name" \
		"$(median paint_ms "$f")" "$(min_of paint_ms "$f")" "$(max_of paint_ms "$f")" \
		"$(median life_cpu_ms "$f")" \
		"$(median pss_kib "$f")" "$(min_of pss_kib "$f")" "$(max_of pss_kib "$f")" \
		"$(median rss_kib "$f")" "$(median idle_sched_ms "$f")" "$(median idle_switches "$f")"
done

# Quelva against xlogo, and against the fastest other picker that ran.
fastest=""
for name in "${names[@]}"; do
	case $name in quelva* | xlogo | xfloor | wlfloor | foot) continue ;; esac
	[ -s "$work/$name" ] || continue
	if [ -z "$fastest" ] || awk -v a="$(median paint_ms "$work/$name")" \
		-v b="$(median paint_ms "$work/$fastest")" 'BEGIN { exit !(a < b) }'; then
		fastest=$name
	fi
done
q=$work/$quelva
echo
for name in "${names[@]:1}"; do
	case $name in quelva@*) ;; *) continue ;; esac
	echo "$name / $quelva: first paint" \
		"$(ratio "$(median paint_ms "$work/$name")" "$(median paint_ms "$q")")" \
		"(target at most 1.10), start-up CPU" \
		"$(ratio "$(median life_cpu_ms "$work/$name")" "$(median life_cpu_ms "$q")")"
done
if [ -s "$work/xlogo" ]; then
	x=$work/xlogo
	echo "$quelva / xlogo: first paint $(ratio "$(median paint_ms "$q")" "$(median paint_ms "$x")")" \
		"(target at most 1.50), start-up CPU" \
		"$(ratio "$(median life_cpu_ms "$q")" "$(median life_cpu_ms "$x")")," \
		"PSS $(ratio "$(median pss_kib "$q")" "$(median pss_kib "$x")") (target at most 1.00)"
fi
if [ -s "$work/$floor" ]; then
	echo "$quelva / $floor (one window, one frame, on $host): first paint" \
		"$(ratio "$(median paint_ms "$q")" "$(median paint_ms "$work/$floor")")" \
		"(target at most 1.50), PSS" \
		"$(ratio "$(median pss_kib "$q")" "$(median pss_kib "$work/$floor")") (target at most 2.00)"
fi
if [ -s "$work/foot" ]; then
	echo "$quelva / foot: first paint" \
		"$(ratio "$(median paint_ms "$q")" "$(median paint_ms "$work/foot")")," \
		"PSS $(ratio "$(median pss_kib "$q")" "$(median pss_kib "$work/foot")")"
fi
if [ -n "$fastest" ]; then
	echo "$quelva / $fastest (fastest other picker): first paint" \
		"$(ratio "$(median paint_ms "$q")" "$(median paint_ms "$work/$fastest")")," \
		"PSS $(ratio "$(median pss_kib "$q")" "$(median pss_kib "$work/$fastest")")"
elif [ "$host" = x11 ]; then
	echo "no other color picker is installed (gpick, gcolor3, kcolorchooser, zenity)"
fi
echo "$quelva PSS median $(median pss_kib "$q") KiB (target below 6144)," \
	"idle CPU median $(median idle_cpu_ms "$q") ms in clock ticks," \
	"$(median idle_sched_ms "$q") ms exactly (target 0)"
