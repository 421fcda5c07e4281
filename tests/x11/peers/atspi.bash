# shellcheck shell=bash
# The desktop's accessibility bus for the scripts that read the picker as a screen reader
# does: a private session bus, at-spi2-core's launcher and registry, pyatspi as the reader.
# Source it after lib.sh and picker.bash.

LAUNCHER=/usr/libexec/at-spi-bus-launcher
REGISTRY=/usr/libexec/at-spi2-registryd
[ -x "$LAUNCHER" ] && [ -x "$REGISTRY" ] || skip "at-spi2-core is not installed"
require_tools dbus-daemon dbus-send
PYTHON=$(python_with pyatspi)
CLIENT=$PEERS_DIR/atspi_client.py

# start_session STATUS : a private session bus with the accessibility bus on it and its
# status IsEnabled set to STATUS (true or false).
start_session()
{
	local address pid tries
	{
		read -r address
		read -r pid
	} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
	[ -n "$pid" ] || fail "no session bus"
	track_pid "$pid"
	export DBUS_SESSION_BUS_ADDRESS=$address
	run_bg "$LAUNCHER" --launch-immediately
	for ((tries = 0; tries < 100; tries++)); do
		dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
			org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
		sleep 0.1
	done
	run_bg "$REGISTRY"
	set_status "$1"
}

# set_status true|false : the session's IsEnabled.
set_status()
{
	dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
		org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
		"variant:boolean:$1" >/dev/null || fail "could not set the status to $1"
}

# on_bus ADDRESS PID : whether PID holds a connection to the bus at ADDRESS.
on_bus()
{
	local name pid
	for name in $(dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus / \
		org.freedesktop.DBus.ListNames | grep -o ':[0-9.]*'); do
		pid=$(dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus / \
			org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null)
		[ "${pid##* }" = "$2" ] && return 0
	done
	return 1
}

# a11y_address : the accessibility bus's address, from the session.
a11y_address()
{
	dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
		org.a11y.Bus.GetAddress | tr -d ' '
}

# reader COMMAND ARGS... : run the reader (tests/x11/peers/atspi_client.py).
reader()
{
	timeout 60 "$PYTHON" "$CLIENT" "$@"
}

# expect_said COMMAND NAME TEXT : what the reader reads of NAME is TEXT.
expect_said()
{
	local said
	said=$(reader "$1" "$2") || fail "the reader could not read $2"
	[ "$said" = "$3" ] || fail "$2 reads '$said', not '$3'"
}
