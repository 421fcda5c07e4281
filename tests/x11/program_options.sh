#!/bin/bash
# Options a program declares for itself: the application takes every option word of
# their usage lines (also as --word=value), lists them under --help, and refuses any
# other with status 2, all before it reaches for a display (none is given here, so a
# program that gets past the options ends with status 1, "cannot open display").

source "$(dirname "$0")/lib.sh"
prog=$PROGS_DIR/options_prog
[ -x "$prog" ] || skip "$prog is not built"

help=$(env -u DISPLAY "$prog" --help) || fail "--help failed"
expected="Usage: options_prog [--help | --version]
   or: options_prog --pick [--format NAME]
   or: options_prog --contrast COLOR COLOR

  -h, --help              show this help and exit
      --version           show the version and exit
  --pick [--format NAME]  pick a color and print it
  --contrast COLOR COLOR  print the contrast of two colors"
[ "$help" = "$expected" ] || fail "--help printed: $help"

for case in "--pick:1" "--pick --format hex:1" "--pick --format=hex:1" "--contrast red blue:1" \
	"--pick --formats hex:2" "--pic:2" "--contrast -x:2" "-- --anything:1"; do
	args=${case%:*} expected=${case##*:}
	# shellcheck disable=SC2086 # the arguments are words on purpose
	env -u DISPLAY -u WAYLAND_DISPLAY "$prog" $args >"$TEST_TMP/out" 2>"$TEST_TMP/err"
	status=$?
	[ "$status" = "$expected" ] || fail "'$args': status $status: $(cat "$TEST_TMP/err")"
	if [ "$expected" = 2 ]; then
		grep -q "^options_prog: unrecognized option '-" "$TEST_TMP/err" &&
			grep -q '^   or: options_prog --pick' "$TEST_TMP/err" ||
			fail "'$args' refused without the line and the usage: $(cat "$TEST_TMP/err")"
	else
		grep -q 'cannot open display' "$TEST_TMP/err" || fail "'$args': $(cat "$TEST_TMP/err")"
	fi
done
echo "program options: ok"
