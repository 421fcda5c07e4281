#!/bin/bash
# Single launch under a race: several copies of a single-launch program started at the
# same moment leave exactly one window, and every other copy ends with status 0.

source "$(dirname "$0")/lib.sh"
DEMO=$PROGS_DIR/hostdemo
[ -x "$DEMO" ] || skip "the host test programs are not built"
start_xvfb

# The program's resource block carries the single-launch flag.
cp "$DEMO" "$TEST_TMP/hostdemo"
"$BUILD_DIR/tools/make_resources" attach "$TEST_TMP/hostdemo" \
	"$SOURCE_DIR/resources/icon-large.txt" "$SOURCE_DIR/resources/icon-mini.txt" ||
	fail "could not attach the resources"

pids=()
for i in 1 2 3 4; do
	"$TEST_TMP/hostdemo" >"$TEST_TMP/out$i" 2>&1 &
	pids+=($!)
	track_pid $!
done
wait_for_window "Kit d.*" >/dev/null || fail "no window at all"

# One bound for all the copies that lose: on a loaded machine one of them may be slow to
# start and find the claim taken.
ended=0
for ((tries = 0; tries < 100 && ended < 3; tries++)); do
	ended=0
	for pid in "${pids[@]}"; do
		kill -0 "$pid" 2>/dev/null || ended=$((ended + 1))
	done
	[ "$ended" -ge 3 ] || sleep 0.1
done
[ "$ended" = 3 ] || fail "$ended of 4 copies ended within 10 s; one should run on"
for pid in "${pids[@]}"; do
	kill -0 "$pid" 2>/dev/null && continue
	wait "$pid" && status=0 || status=$?
	[ "$status" = 0 ] || fail "a later copy ended with status $status"
done
count=$(LC_ALL=C xdotool search --onlyvisible --name '^Kit d' | wc -l)
[ "$count" = 1 ] || fail "$count windows"
echo "host launch: ok"
