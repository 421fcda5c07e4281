# shellcheck shell=bash
# Shared by the fault scripts: a scratch directory removed on exit (with any
# file system mounted inside it), runs of the saver bounded in time, and the
# checks on what a save left behind.

SKIP=77
SAVER=${SAVER:-${BUILD_DIR:-build/dev}/tests/faults/settings_saver}
SAVE_TIMEOUT=10

fail()
{
	echo "FAIL: $*" >&2
	exit 1
}

# In CI (CI=true) a skip is a failure: what a case needs is part of the set-up there.
skip()
{
	if [ "${CI:-}" = true ]; then
		echo "FAIL: would skip, and CI runs everything: $*" >&2
		exit 1
	fi
	echo "SKIP: $*" >&2
	exit $SKIP
}

note()
{
	echo "$*"
}

[ -x "$SAVER" ] || skip "no saver program at $SAVER (build the settings_saver target)"

SCRATCH=$(mktemp -d /tmp/quelva-faults-XXXXXX) || skip "no scratch directory"
MOUNTS=()
cleanup()
{
	local point
	for point in "${MOUNTS[@]}"; do
		umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null
	done
	rm -rf "$SCRATCH"
}
trap cleanup EXIT

# A tmpfs of the given size (and optional extra options) at a new directory;
# false when this machine will not mount one (not root, no privilege).
mount_tmpfs()
{
	local point=$1 options=$2
	mkdir -p "$point" || return 1
	mount -t tmpfs -o "$options" quelva-faults "$point" 2>/dev/null || return 1
	MOUNTS+=("$point")
}

# One life of the program with its settings in the given directory: start,
# take the color, quit. Prints nothing; the status is the program's.
save_in()
{
	local dir=$1 color=$2
	XDG_CONFIG_HOME=$dir timeout -s KILL $SAVE_TIMEOUT "$SAVER" "$color" >/dev/null
}

# What a save of the color gives on top of the settings file `base`: worked
# out in a directory of its own, where nothing can fail.
expected_after()
{
	local base=$1 color=$2 out=$3 work
	work=$(mktemp -d "$SCRATCH/expect-XXXXXX") || fail "no directory to work out $color in"
	[ -z "$base" ] || cp "$base" "$work/Quelva"
	save_in "$work" "$color" || fail "saving $color in a plain directory failed"
	cp "$work/Quelva" "$out" || fail "saving $color in a plain directory wrote no file"
	rm -rf "$work"
}

# The settings file must be exactly `want`.
expect_file()
{
	local dir=$1 want=$2 what=$3
	[ -f "$dir/Quelva" ] || fail "$what: no settings file"
	cmp -s "$dir/Quelva" "$want" || fail "$what: the settings file is not the expected one ($(
		stat -c %s "$dir/Quelva") bytes, want $(stat -c %s "$want"))"
}

# Files in the directory besides the settings file, hidden ones included.
other_files()
{
	local path
	for path in "$1"/* "$1"/.*; do
		[ -e "$path" ] || continue
		case ${path##*/} in
		. | .. | Quelva) ;;
		*) echo "${path##*/}" ;;
		esac
	done
}

# Nothing but the settings file in the directory, and files matching the
# patterns given after `what`.
expect_no_leftovers()
{
	local dir=$1 what=$2 name pattern
	shift 2
	while read -r name; do
		for pattern in "$@"; do
			# shellcheck disable=SC2053 # the pattern is meant to match
			[[ $name == $pattern ]] && continue 2
		done
		fail "$what: $name left in the settings directory"
	done < <(other_files "$dir")
}
