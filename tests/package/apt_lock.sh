#!/bin/bash
# The set-up of `make run` and `make test` (tools/apt_install.sh) waits for
# another package manager's lock, at most the bound it is given, and says so
# when the bound runs out. apt works on package state of this script's own
# with no sources, so nothing is fetched and the machine's apt is not touched.

SOURCE_DIR=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
fail()
{
	echo "FAIL: $*" >&2
	exit 1
}
[ "$(id -u)" = 0 ] || {
	echo "SKIP: apt takes its locks only as root" >&2
	exit 77
}
tmp=$(mktemp -d)
holder=
cleanup()
{
	[ -z "$holder" ] || kill "$holder" 2>/dev/null
	rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/state/lists/partial" "$tmp/dpkg" "$tmp/cache/archives/partial"
: >"$tmp/dpkg/status"
apt=(-o Dir::State="$tmp/state" -o Dir::State::status="$tmp/dpkg/status"
	-o Dir::Cache="$tmp/cache" -o Dir::Etc::sourcelist=/dev/null
	-o Dir::Etc::sourceparts="$tmp/none")
lists_lock=$tmp/state/lists/lock
dpkg_lock=$tmp/dpkg/lock-frontend

# hold SECONDS LOCK... : takes the locks as apt does (fcntl), and lets them go
# after SECONDS (0: never); returns once they are held.
hold()
{
	local seconds=$1
	shift
	python3 -c '
import fcntl, os, sys, time
for path in sys.argv[2:]:
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o640)
    fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[1]) or 1e9)
' "$seconds" "$@" >"$tmp/holder.out" &
	holder=$!
	local tries=0
	until grep -q held "$tmp/holder.out"; do
		tries=$((tries + 1))
		[ "$tries" -lt 600 ] || fail "the locks were not taken"
		sleep 0.1
	done
}

# Held throughout: the bound runs out, and the set-up says why.
hold 0 "$lists_lock" "$dpkg_lock"
bash "$SOURCE_DIR/tools/apt_install.sh" 2 "${apt[@]}" -- >"$tmp/out" 2>&1 &&
	fail "succeeded with the lock held: $(cat "$tmp/out")"
grep -q 'another package manager held the package lock for more than 2 s' "$tmp/out" ||
	fail "no word of the lock: $(cat "$tmp/out")"
kill "$holder"
wait "$holder" 2>/dev/null
holder=

# Let go in time, first the package lists' lock (apt-get update gives up at
# once on it), then the package lock (the install waits on its own).
for lock in "$lists_lock" "$dpkg_lock"; do
	hold 1 "$lock"
	bash "$SOURCE_DIR/tools/apt_install.sh" 120 "${apt[@]}" -- >"$tmp/out" 2>&1 ||
		fail "did not wait for $(basename "$lock"): $(cat "$tmp/out")"
	wait "$holder"
	holder=
done
echo PASS
