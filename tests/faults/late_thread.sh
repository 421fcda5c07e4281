#!/bin/bash
# A thread of the kit that ends after the process has begun to exit must not
# touch freed memory; in a sanitizer build a report turns the status non-zero.

source "$(dirname "$0")/lib.sh"

LATE=${LATE:-$(dirname "$SAVER")/late_thread}
[ -x "$LATE" ] || skip "no late_thread program at $LATE"
timeout -s KILL $SAVE_TIMEOUT "$LATE" 2>"$SCRATCH/err" ||
	fail "a thread ending after exit: status $?: $(head -c 2000 "$SCRATCH/err")"
! grep -q Sanitizer "$SCRATCH/err" || fail "a thread ending after exit: $(head -c 2000 "$SCRATCH/err")"
note "a thread ending after exit: status 0, no report"
