#!/usr/bin/env bash
# Where the PSS of quelva and of the X client's floor (bench/xfloor) lies, 1.5 s
# after start on a private Xvfb, one mapping group per row: the program's text,
# read-only data, data and bss, the heap, other anonymous memory, thread
# stacks, the main stack, and each shared library (its mappings together).
# One run each, fresh HOME, no session bus. HOST=wayland measures both as
# clients of weston nested in the Xvfb, against bench/wlfloor.
#
#   bash bench/mappings.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
host=${HOST:-x11}
firstpaint=$build/bench/firstpaint
floor=xfloor
[ "$host" = wayland ] && floor=wlfloor
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=bench/weston.sh
source "$here/weston.sh"

for program in "$firstpaint" "$build/quelva" "$build/bench/$floor"; do
	[ -x "$program" ] || { echo "mappings: $program is not built" >&2; exit 1; }
done

start_xvfb
work=$(mktemp -d)
trap 'stop_weston; rm -rf "$work"; kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
inside=()
keep=(-u XDG_RUNTIME_DIR)
if [ "$host" = wayland ]; then
	start_weston "$work/weston"
	inside=(--inside "$WESTON_WINDOW")
	keep=()
fi

# group SMAPS PROGRAM: "group kib" lines. A mapping with no name that starts
# where the program's last one ends is its bss; one just above a guard page
# (no access, no name) is a thread's stack.
group() {
	awk -v program="$2" '
	function flush() {
		if (name != "") pss[name] += kib
		name = ""
	}
	/^[0-9a-f]+-[0-9a-f]+ / {
		flush()
		split($1, range, "-")
		start = range[1]; end = range[2]; perms = $2; path = $6
		if (path == program) {
			name = perms ~ /x/ ? "program:text" : perms ~ /w/ ? "program:data" : "program:rodata"
			programEnd = end
		} else if (path == "") {
			if (start == programEnd) name = "program:bss"
			else if (perms == "---p") name = "guard-pages"
			else if (start == guardEnd) name = "thread-stacks"
			else name = "anonymous"
			if (perms == "---p") guardEnd = end
		} else {
			n = split(path, parts, "/")
			name = parts[n]
			sub(/\.so.*/, ".so", name)
		}
		kib = 0
		next
	}
	/^Pss:/ { kib = $2 }
	END {
		flush()
		for (g in pss) print g, pss[g]
	}' "$1"
}

for name in quelva "$floor"; do
	program=$build/quelva
	[ "$name" = quelva ] || program=$build/bench/$name
	home=$(mktemp -d "$work/home.XXXXXX")
	env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u DBUS_SESSION_BUS_ADDRESS \
		"${keep[@]}" HOME="$home" "$firstpaint" --idle 0 --smaps "$work/$name.smaps" \
		"${inside[@]}" -- "$program" >/dev/null
	[ -n "${KEEP_SMAPS:-}" ] && cp "$work/$name.smaps" "$KEEP_SMAPS.$name"
	group "$work/$name.smaps" "$(readlink -f "$program")" | sort >"$work/$name.groups"
done

echo "PSS by mapping on $host, KiB, 1.5 s after start (one run each):"
join -a 1 -a 2 -e 0 -o 0,1.2,2.2 "$work/quelva.groups" "$work/$floor.groups" |
	sort -k2,2nr -k3,3nr |
	awk -v floor="$floor" '
	BEGIN { printf "%-24s %8s %8s %8s\n", "mapping", "quelva", floor, "gap" }
	{ q += $2; f += $3; printf "%-24s %8d %8d %+8d\n", $1, $2, $3, $2 - $3 }
	END { printf "%-24s %8d %8d %+8d\n", "all", q, f, q - f }'
