#!/bin/bash
# quelva --convert and --contrast: the texts on stdout and status 0 for good
# input; one line on stderr and status 2 for a color that is none, an
# unknown format or arguments that do not fit; and never a display, a
# running picker or the settings reached.
set -u

BUILD_DIR=${BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build/dev}
QUELVA=$BUILD_DIR/quelva
[ -x "$QUELVA" ] || { echo "SKIP: $QUELVA is not built" >&2; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/clitest.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/home"

fail()
{
	echo "FAIL: $*" >&2
	exit 1
}

# A display that does not exist: a mode that opened one would fail.
run()
{
	env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR \
		DISPLAY=:31999 HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" \
		"$QUELVA" "$@" >"$tmp/out" 2>"$tmp/err"
	status=$?
}

expect_output()
{
	local expected=$1
	shift
	run "$@"
	[ "$status" = 0 ] || fail "$* ended with status $status: $(cat "$tmp/err")"
	[ -s "$tmp/err" ] && fail "$* wrote to stderr: $(cat "$tmp/err")"
	[ "$(cat "$tmp/out")" = "$expected" ] ||
		fail "$* printed:"$'\n'"$(cat "$tmp/out")"$'\n'"expected:"$'\n'"$expected"
}

expect_refused()
{
	run "$@"
	[ "$status" = 2 ] || fail "$* ended with status $status, not 2"
	[ -s "$tmp/out" ] && fail "$* printed on stdout: $(cat "$tmp/out")"
	[ "$(wc -l <"$tmp/err")" = 1 ] || fail "$* wrote not one line on stderr: $(cat "$tmp/err")"
}

expect_output "hex: #336699
rgb: rgb(51, 102, 153)
rgb%: rgb(20%, 40%, 60%)
float: 0.200, 0.400, 0.600
hsl: hsl(210, 50%, 40%)
hsv: hsv(210, 66.7%, 60%)
hwb: hwb(210 20% 40%)
cmyk: cmyk(66.7%, 33.3%, 0%, 40%)
lab: lab(41.5% -4.6 -33.5)
oklch: oklch(49.9% 0.099 250.4)
name: ~steelblue" --convert '#336699'

expect_output "#336699" --convert 'hsl(210, 50%, 40%)' --format hex
expect_output "steelblue" --format name --convert SteelBlue
expect_output "hwb(207.3 27.5% 29.4%)" --convert '#4682b4' --format=hwb
expect_output "oklch(20.2% 0.079 0.0)" --convert 0x300115 --format oklch

expect_output "4.47:1
AA normal text: fail
AA large text: pass
AA non-text: pass
AAA normal text: fail
AAA large text: fail" --contrast '#777777' '#ffffff'
expect_output "5.99:1
AA normal text: pass
AA large text: pass
AA non-text: pass
AAA normal text: fail
AAA large text: pass" --contrast white 'rgb(51 102 153)'
run --contrast black white
[ "$(head -n 1 "$tmp/out")" = "21.00:1" ] || fail "black on white is $(head -n 1 "$tmp/out")"

expect_refused --convert 'not a color'
expect_refused --convert '#ff8800junk'
expect_refused --convert red --format hexadecimal
expect_refused --convert red --format
expect_refused --convert
expect_refused --convert red blue
expect_refused --convert red --verbose
expect_refused --contrast red
expect_refused --contrast red blue green
expect_refused --contrast red '#12345'
expect_refused --contrast red blue --format hex

# Output that cannot be written is not a success.
env -u WAYLAND_DISPLAY DISPLAY=:31999 HOME="$tmp/home" "$QUELVA" --convert red >/dev/full 2>/dev/null
[ "$?" = 1 ] || fail "a convert to a full disk did not end with status 1"

leftovers=$(find "$tmp/home" -mindepth 1)
[ -z "$leftovers" ] || fail "the modes left files in the home: $leftovers"
echo "PASS"
