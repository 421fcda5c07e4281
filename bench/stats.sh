# shellcheck shell=bash
# Sourced by the X measurements: summaries of "key=value" lines.

# The values of KEY over the lines of FILE, in numeric order.
column_of() {
	sed -n "s/.*\\b$1=\\([-0-9.]*\\).*/\\1/p" "$2" | sort -g
}

# median KEY FILE (the lower middle for an even count); min_of and max_of
# likewise.
median() {
	column_of "$1" "$2" | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

min_of() {
	column_of "$1" "$2" | head -n 1
}

max_of() {
	column_of "$1" "$2" | tail -n 1
}

# ratio A B: A / B to two decimals, or "-" when B is missing or zero.
ratio() {
	awk -v a="$1" -v b="$2" 'BEGIN { if (b == "" || b + 0 == 0 || a == "") print "-";
		else printf "%.2f\n", a / b }'
}
