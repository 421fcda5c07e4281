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

start_display

# group SMAPS PROGRAM: "group kib" lines. A mapping with no name that starts
# where the program's last one ends is its bss; one of 8 MiB just above a
# guard page (no access, no name) is a thread's stack; one that starts on a
# 64 MiB boundary is the heap of a thread's malloc arena; the rest (large
# blocks, the frames among them, and Xlib's and the loader's own) is
# "anonymous".
group() {
	awk -v program="$2" '
	# Named when its size is known, at the next header or the end.
	function flush() {
		if (start == "") return
		if (path == program) {
			name = perms ~ /x/ ? "program:text" : perms ~ /w/ ? "program:data" : "program:rodata"
		} else if (path != "") {
			n = split(path, parts, "/")
			name = parts[n]
			sub(/\.so.*/, ".so", name)
		} else if (start == programEnd) {
			name = "program:bss"
		} else if (perms == "---p") {
			name = "guard-pages"
		} else if (start == guardEnd && size == 8192) {
			name = "thread-stacks"
		} else if (start ~ /[048c]000000$/) {
			name = "thread-arenas"
		} else {
			name = "anonymous"
		}
		pss[name] += kib
		if (path == program) programEnd = end
		if (perms == "---p" && path == "") guardEnd = end
		else guardEnd = ""
	}
	/^[0-9a-f]+-[0-9a-f]+ / {
		flush()
		split($1, range, "-")
		start = range[1]; end = range[2]; perms = $2; path = $6
		kib = 0; size = 0
		next
	}
	/^Size:/ { size = $2 }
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
