#!/bin/bash
# apt_install.sh SECONDS [APT-GET OPTION...] -- PACKAGE... : installs Debian
# packages, through sudo when not root. Another package manager at work (the
# unattended upgrades of a fresh desktop) holds the package lock: wait for it
# at most SECONDS, then say so and fail.
set -u

bound=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
	options+=("$1")
	shift
done
shift
sudo=()
[ "$(id -u)" = 0 ] || sudo=(sudo)
deadline=$((SECONDS + bound))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

held()
{
	echo "$0: another package manager held the package lock for more than $bound s;" \
		"run this again once it is done (LOCK_WAIT=seconds waits longer)" >&2
	exit 1
}

# apt-get update does not wait for the lock of the package lists: ask again
# while another holds it.
until "${sudo[@]}" apt-get -q "${options[@]}" update 2>"$errors"; do
	grep -q 'Could not get lock' "$errors" || {
		cat "$errors" >&2
		exit 1
	}
	[ "$SECONDS" -lt "$deadline" ] || held
	sleep 1
done
cat "$errors" >&2

# The install waits for the package lock itself, for what is left of the bound.
left=$((deadline - SECONDS))
[ "$left" -gt 0 ] || left=1
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
	-o DPkg::Lock::Timeout="$left" "${options[@]}" "$@" 2>"$errors" && exit 0
cat "$errors" >&2
! grep -q 'Could not get lock\|Unable to acquire the dpkg frontend lock' "$errors" || held
exit 1
