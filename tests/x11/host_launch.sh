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

ended=0
for pid in "${pids[@]}"; do
	if wait_for_exit "$pid" 3 2>/dev/null; then
		[ "$EXIT_STATUS" = 0 ] || fail "a later copy ended with status $EXIT_STATUS"
		ended=$((ended + 1))
	fi
done
[ "$ended" = 3 ] || fail "$ended of 4 copies ended; one should run on"
count=$(LC_ALL=C xdotool search --onlyvisible --name '^Kit d' | wc -l)
[ "$count" = 1 ] || fail "$count windows"
echo "host launch: ok"
