#!/bin/bash
# The picker on Wayland as a screen reader sees it, under weston: the same tree as on X11,
# positions within the window (the compositor keeps screen positions to itself, and GTK
# does the same there), the Cache's items, a value set by the reader, the fields edited
# by the reader, and Tab heard as focus events.

source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/tests/x11/peers/picker.bash"
[ -x "$QUELVA" ] || skip "the program is not built"
source "$SOURCE_DIR/tests/x11/peers/atspi.bash"

start_xvfb -screen 0 2048x1536x24
use_fresh_home
start_weston --shell=kiosk-shell.so --width=900 --height=600
start_session true
run_bg "$QUELVA"
pid=$LAST_PID
reader tree || fail "the picker's tree is not what a reader expects"
reader items || fail "the Cache's items are not what a reader expects"
expect_said extents Red "50 10 260 21"

reader set Blue 51 || fail "the reader could not set Blue"
expect_said text "Blue value" 51
expect_said describe "Current color" "#000033"
reader edit || fail "the reader could not edit the fields"
expect_said describe "Current color" "#c8c833"

# The press leaves the focus on well 1; Tab walks on from there.
reader act "Well 1" || fail "the reader could not press well 1"
heard=$(reader keys Tab Tab Tab Tab | tr '\n' ',')
# The press's own focus event may reach the reader only once it listens for the Tabs.
heard=${heard#Well 1,}
[ "$heard" = "Well 2,Well 3,Well 4,Well 5," ] || fail "Tab was heard as: $heard"
xdotool key ctrl+q
wait_for_exit "$pid" 10 || fail "Ctrl+Q did not end the picker"
echo "wayland accessibility atspi: ok"
