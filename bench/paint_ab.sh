#!/usr/bin/env bash
# First paint of two or more builds of the program (or any X or Wayland
# client), started in turn, so that a change in the machine's load falls on
# each alike: medians over RUNS rounds (15 by default) after a warm-up. The
# memory and idle readings are left out (0.3 s settle, no idle watch), so a
# round takes about a second. A build of the program needs its own Wayland
# module beside it: copy both to a directory of their own.
# HOST=wayland runs them under weston nested in the Xvfb, as startup.sh does.
#
#   bash bench/paint_ab.sh [-b build-dir] PROGRAM PROGRAM...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build/release
if [ "${1:-}" = -b ]; then
	build=$2
	shift 2
fi
[ $# -ge 1 ] || { echo "usage: paint_ab.sh [-b build-dir] PROGRAM PROGRAM..." >&2; exit 2; }
runs=${RUNS:-15}
firstpaint=$build/bench/firstpaint
[ -x "$firstpaint" ] || { echo "paint_ab: $firstpaint is not built" >&2; exit 1; }
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=bench/stats.sh
source "$here/stats.sh"
# shellcheck source=bench/weston.sh
source "$here/weston.sh"

start_display

# one_run PROGRAM: one start with a fresh, empty HOME.
one_run() {
	local home
	home=$(mktemp -d "$work/home.XXXXXX")
	env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME "${keep[@]}" HOME="$home" \
		"$firstpaint" --settle 300 --idle 0 "${inside[@]}" -- "$1"
}

for program in "$@"; do
	one_run "$program" >/dev/null || true
done
for ((run = 0; run < runs; run++)); do
	for i in $(seq 0 $(($# - 1))); do
		program=${*:i+1:1}
		one_run "$program" >>"$work/$i" || echo "paint_ab: a run of $program failed" >&2
	done
done
first=$work/0
for i in $(seq 0 $(($# - 1))); do
	f=$work/$i
	[ -s "$f" ] || { echo "${*:i+1:1}: no successful run"; continue; }
	printf '%s: first paint %s ms (%s-%s), CPU %s ms, / the first %s\n' "${*:i+1:1}" \
		"$(median paint_ms "$f")" "$(min_of paint_ms "$f")" "$(max_of paint_ms "$f")" \
		"$(median life_cpu_ms "$f")" "$(ratio "$(median paint_ms "$f")" "$(median paint_ms "$first")")"
done
