#!/bin/bash
# A settings directory that cannot be written: quitting still ends the program
# with status 0, and the settings file stays as it was. Two ways: a file system
# mounted read-only (needs root), and a directory without write permission for
# the user who runs the program (root runs it as nobody, since root ignores
# permissions).

source "$(dirname "$0")/lib.sh"

NOBODY=65534
ran=0

save_in "$SCRATCH" 112233 || fail "the first save exited with status $?"
mv "$SCRATCH/Quelva" "$SCRATCH/old" || fail "the first save wrote no file"

RO=$SCRATCH/ro
if mount_tmpfs "$RO" size=64k,mode=0755; then
	cp "$SCRATCH/old" "$RO/Quelva"
	mount -o remount,ro "$RO" || fail "cannot remount the tmpfs read-only"
	save_in "$RO" 445566 || fail "quitting on a read-only file system exited with status $?"
	expect_file "$RO" "$SCRATCH/old" "on a read-only file system"
	expect_no_leftovers "$RO" "on a read-only file system"
	note "read-only file system: status 0, file untouched"
	ran=$((ran + 1))
else
	note "read-only file system: not checked, cannot mount a tmpfs here"
fi

# The directory belongs to the user who runs the program but is not writable;
# the file in it is. False when the case cannot be set up here.
save_in_closed_directory()
{
	local dir=$1
	if [ "$(id -u)" != 0 ]; then
		chmod 0555 "$dir"
		save_in "$dir" 445566 || fail "quitting in a closed directory exited with status $?"
		return 0
	fi
	setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups true 2>/dev/null || return 1
	# Nobody cannot reach root's scratch directory, so the saver comes along.
	cp "$SAVER" "$SCRATCH/saver"
	chmod 0755 "$SCRATCH" "$SCRATCH/saver"
	chown -R $NOBODY "$dir"
	chmod 0555 "$dir"
	XDG_CONFIG_HOME=$dir HOME=$dir timeout -s KILL $SAVE_TIMEOUT \
		setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups "$SCRATCH/saver" 445566 \
		>/dev/null || fail "quitting in a closed directory exited with status $?"
}

CLOSED=$SCRATCH/closed
mkdir "$CLOSED"
cp "$SCRATCH/old" "$CLOSED/Quelva"
if save_in_closed_directory "$CLOSED"; then
	expect_file "$CLOSED" "$SCRATCH/old" "in a closed directory"
	expect_no_leftovers "$CLOSED" "in a closed directory"
	note "closed directory: status 0, file untouched"
	ran=$((ran + 1))
else
	note "closed directory: not checked, setpriv cannot switch to nobody"
fi
chmod 0755 "$CLOSED"

# The directory may be written, the file may not: it stays, mode and all.
save_next_to_read_only_file()
{
	local dir=$1
	if [ "$(id -u)" != 0 ]; then
		save_in "$dir" 445566 || fail "quitting next to a read-only file exited with status $?"
		return 0
	fi
	setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups true 2>/dev/null || return 1
	cp "$SAVER" "$SCRATCH/saver"
	chmod 0755 "$SCRATCH" "$SCRATCH/saver"
	chown -R $NOBODY "$dir"
	XDG_CONFIG_HOME=$dir HOME=$dir timeout -s KILL $SAVE_TIMEOUT \
		setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups "$SCRATCH/saver" 445566 \
		>/dev/null || fail "quitting next to a read-only file exited with status $?"
}

LOCKED=$SCRATCH/locked
mkdir "$LOCKED"
cp "$SCRATCH/old" "$LOCKED/Quelva"
chmod 0444 "$LOCKED/Quelva"
if save_next_to_read_only_file "$LOCKED"; then
	expect_file "$LOCKED" "$SCRATCH/old" "next to a read-only file"
	[ "$(stat -c %a "$LOCKED/Quelva")" = 444 ] || fail "the read-only file changed its mode"
	expect_no_leftovers "$LOCKED" "next to a read-only file"
	note "read-only file: status 0, file untouched"
	ran=$((ran + 1))
else
	note "read-only file: not checked, setpriv cannot switch to nobody"
fi
[ $ran -gt 0 ] || skip "neither a read-only mount, a closed directory nor a read-only file could be set up"
