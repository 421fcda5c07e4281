#!/bin/bash
# A seat that comes and goes under a running picker, in weston's RDP backend,
# where each client connection is a seat of its own: the picker starts with
# no seat, takes up the one a connection brings (its pointer, keyboard and
# data device), lets all of them go when the client leaves and keeps running,
# takes up the next one; when it ends, every object it made is destroyed.

source "$(dirname "$0")/lib.sh"
[ -x "$QUELVA" ] || skip "the program is not built"
require_tools weston xfreerdp openssl

start_xvfb
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
	-keyout "$TEST_TMP/key.pem" -out "$TEST_TMP/cert.pem" >/dev/null 2>&1 || fail "no certificate"
export XDG_RUNTIME_DIR=$TEST_TMP/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=kit-test BE_HOST=wayland
# A port of the test's own, from its process id, so that two runs on one machine differ.
port=$((20000 + $$ % 20000))
weston --backend=rdp-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config \
	--address=127.0.0.1 --port="$port" --width=800 --height=600 \
	--rdp-tls-cert="$TEST_TMP/cert.pem" --rdp-tls-key="$TEST_TMP/key.pem" \
	>"$TEST_TMP/weston.log" 2>&1 &
track_pid $!
for ((tries = 0; tries < 100; tries++)); do
	[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
	sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston did not start: $(tail -n 5 "$TEST_TMP/weston.log")"

WAYLAND_DEBUG=client run_bg "$QUELVA"
pid=$LAST_PID
trace=$TEST_TMP/quelva.err
wait_for_output "$trace" '.*create_buffer\(new id wl_buffer@[0-9]+, .*' 15 || fail "no window without a seat"

# connect : an RDP client, its pid in CLIENT, once the picker has the seat's devices.
connect()
{
	local before
	before=$(grep -c 'get_data_device' "$trace")
	xfreerdp /v:127.0.0.1:"$port" /cert:ignore /u:test /p:test >>"$TEST_TMP/rdp.log" 2>&1 &
	CLIENT=$!
	track_pid "$CLIENT"
	for ((tries = 0; tries < 200; tries++)); do
		(($(grep -c 'get_data_device' "$trace") > before)) && break
		sleep 0.1
	done
	(($(grep -c 'get_data_device' "$trace") > before)) ||
		fail "$1: the seat was not taken up: $(grep -E 'wl_seat' "$trace" | tail -n 4)"
	wait_for_output "$trace" '.*-> wl_seat@[0-9]+\.get_keyboard\(.*' 10 || fail "$1: no keyboard"
	wait_for_output "$trace" '.*-> wl_seat@[0-9]+\.get_pointer\(.*' 10 || fail "$1: no pointer"
}

# disconnect : the client leaves; the picker lets go of the seat and all it gave.
disconnect()
{
	local before
	before=$(grep -c -- '-> wl_seat@[0-9]*\.release()' "$trace")
	kill "$CLIENT"
	for ((tries = 0; tries < 100; tries++)); do
		(($(grep -c -- '-> wl_seat@[0-9]*\.release()' "$trace") > before)) && break
		sleep 0.1
	done
	(($(grep -c -- '-> wl_seat@[0-9]*\.release()' "$trace") > before)) ||
		fail "$1: the seat was kept: $(grep -E 'global_remove|release' "$trace" | tail -n 4)"
	kill -0 "$pid" 2>/dev/null || fail "$1: the program ended with the seat"
}

connect "a first client"
disconnect "a first client"
for kind in wl_pointer wl_keyboard wl_data_device; do
	grep -qE -- "-> $kind@[0-9]+\.release\(\)" "$trace" || fail "the $kind was not released"
done
connect "a second client"
disconnect "a second client"

kill "$pid"
wait_for_exit "$pid" 10 || fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS"
! grep -i "protocol error" "$trace" || fail "protocol errors"
all_destroyed "$trace" || fail "objects left at the end"
echo PASS
