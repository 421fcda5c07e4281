#!/bin/bash
# A save on a full disk keeps the old settings file byte for byte and leaves no
# temporary file; once there is room again the next save writes the whole file.
# The same holds when no file can be created at all for want of inodes.

source "$(dirname "$0")/lib.sh"

DISK=$SCRATCH/disk
mount_tmpfs "$DISK" size=64k,mode=0755 || skip "cannot mount a tmpfs (needs root)"

save_in "$DISK" 112233 || fail "the first save exited with status $?"
cp "$DISK/Quelva" "$SCRATCH/old" || fail "the first save wrote no file"
expected_after "$SCRATCH/old" 445566 "$SCRATCH/new"
cmp -s "$SCRATCH/old" "$SCRATCH/new" && fail "the two saves give the same bytes"

# Fill every page that is left, then prove that not one byte more fits.
dd if=/dev/zero of="$DISK/filler" bs=4096 2>/dev/null
dd if=/dev/zero of="$DISK/filler" bs=1 oflag=append conv=notrunc 2>/dev/null
printf x 2>/dev/null >"$DISK/probe" && fail "the disk still takes data after filling it"
rm -f "$DISK/probe"

save_in "$DISK" 445566 || fail "quitting on a full disk exited with status $?"
expect_file "$DISK" "$SCRATCH/old" "after a save on a full disk"
expect_no_leftovers "$DISK" "after a save on a full disk" filler

rm "$DISK/filler"
save_in "$DISK" 445566 || fail "the save with room again exited with status $?"
expect_file "$DISK" "$SCRATCH/new" "after freeing space"
expect_no_leftovers "$DISK" "after freeing space"
note "full disk: old file kept, no temporary file; complete file once there was room"

# No inode left: the temporary file cannot even be created.
INODES=$SCRATCH/inodes
mount_tmpfs "$INODES" size=64k,nr_inodes=8,mode=0755 || fail "cannot mount the second tmpfs"
cp "$SCRATCH/old" "$INODES/Quelva"
count=0
while touch "$INODES/f$count" 2>/dev/null; do
	count=$((count + 1))
	[ $count -lt 100 ] || fail "the inode limit does not hold"
done
save_in "$INODES" 445566 || fail "quitting without inodes exited with status $?"
expect_file "$INODES" "$SCRATCH/old" "after a save without inodes"
expect_no_leftovers "$INODES" "after a save without inodes" 'f[0-9]*'
note "no inodes: old file kept, nothing left behind"
