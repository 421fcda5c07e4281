#!/bin/bash
# The picker as a screen reader sees it, through the real accessibility bus: a private
# session bus, at-spi2-core's bus launcher and registry, and pyatspi as the reader. The
# tree and its names, the Cache's items, a value set by the reader, a well's action, the
# fields edited, selected and copied by the reader, Tab heard as focus events, every
# highlight in the menu heard as a toolkit's menu tells it, the menu, the About alert and
# the Color Info window read and heard coming and going; off while the session says so (no
# libdbus, nothing on the accessibility bus), on once it changes its mind, off again after;
# places in device pixels at a device scale; and with no session bus nothing of D-Bus
# loaded at all.

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/peers/picker.bash"
require_picker
source "$(dirname "$0")/peers/atspi.bash"
# Room for the window at a device scale of 2.
XVFB_SCREEN=2048x1536x24 start_xvfb
use_fresh_home

start_session true
start_picker
reader tree || fail "the picker's tree is not what a reader expects"
reader items || fail "the Cache's items are not what a reader expects"
expect_said extents Red "$((OX + 50)) $((OY + 10)) 260 21"

reader set Red 200 || fail "the reader could not set Red"
expect_pixels 5 "Red set to 200 by the reader" 355 45 c80000
expect_said text "Red value" 200
expect_said describe "Current color" "#c80000"

reader act "Well 3" || fail "the reader could not press well 3"
expect_pixels 5 "well 3's action" 355 45 000000
expect_said text "Red value" 0

# The fields edited as typing would: the color follows what they take and refuse.
reader edit || fail "the reader could not edit the fields"
expect_pixels 5 "Red 200 and Green 200 by the reader's edits" 355 45 c8c800
expect_said describe "Current color" "#c8c800"
reader act "Well 3" || fail "the reader could not press well 3 again"
expect_pixels 5 "well 3's action after the edits" 355 45 000000

# The action left the focus on well 3; twenty Tabs go round to it again.
xdotool windowfocus --sync "$PICKER_WIN"
heard=$(reader keys $(printf "Tab %.0s" {1..20}) | tr '\n' ',')
expected="Well 4,Well 5,Well 6,Well 7,Well 8,Well 9,Well 10,Well 11,Well 12,Well 13,"
expected+="Red value,Green value,Blue value,Red,Green,Blue,Current color,Well 1,Well 2,Well 3,"
[ "$heard" = "$expected" ] || fail "Tab was heard as: $heard"

xdotool key Menu
wait_for_window menu 5 >/dev/null || fail "the Menu key opened no menu"
menu=$(reader window window) || fail "the reader found no menu"
# Each item the highlight reaches is heard: focused, selected, and its menu's selection;
# Escape gives the focus back to well 3, and that is heard too.
expected=$(sed -n 's/^\(check \)\?menu item: \(.*\)/\2: focused selected selection-changed/p' \
	<<<"$menu")
downs=$(printf "Down %.0s" $(seq "$(wc -l <<<"$expected")"))
# shellcheck disable=SC2086 # one key a word
heard=$(reader highlights $downs Escape)
[ "$heard" = "$expected"$'\n'"Well 3: focused" ] || fail "moving through the menu was heard as: $heard"
xdotool key Menu
wait_for_window menu 5 >/dev/null || fail "the Menu key opened no menu again"
grep -qx "check menu item: Integer Mode" <<<"$menu" || fail "the menu reads: $menu"
grep -qx "menu item: About..." <<<"$menu" || fail "the menu reads: $menu"
reader act "About..." || fail "the reader could not choose About..."
alert=$(reader window alert) || fail "the reader found no alert"
grep -q "^alert: Quelva 1.0" <<<"$alert" || fail "the alert reads: $alert"
grep -qx "push button: Ok" <<<"$alert" || fail "the alert reads: $alert"
xdotool key Escape
for ((tries = 0; tries < 20; tries++)); do
	reader window alert >/dev/null 2>&1 || break
	sleep 0.25
done
((tries < 20)) || fail "the closed alert is still on the bus"

# The Color Info window reads as it shows: each format with the color in it, the contrasts.
reader cache "add frame Color Info" ctrl+i || fail "the Color Info window was not heard coming"
info=$(reader window frame "Color Info") || fail "the reader found no Color Info window"
grep -qx "push button: hex" <<<"$info" || fail "the Color Info window reads: $info"
grep -q "^label: .*:1 on white$" <<<"$info" || fail "the Color Info window reads: $info"
# Closed again, so the next start does not bring it back.
INFO_WIN=$(wait_for_window "Color Info" 5) || fail "no Color Info window on the screen"
reader cache remove ctrl+w "$INFO_WIN" || fail "the Color Info window was not heard going"
wait_for_gone "$INFO_WIN" 5 || fail "Ctrl+W left the Color Info window open"

# Calls no reader should make, and a flood: the picker goes on, and so does the bridge
# once the flood has passed.
reader hostile || fail "the hostile reader did not get its calls out"
kill -0 "$PICKER_PID" 2>/dev/null || fail "the picker ended under hostile calls"
xdotool windowfocus --sync "$PICKER_WIN"
xdotool key Tab
expect_pixels 5 "Tab to well 4 after the flood" 100 100 0000e5
sleep 1.5
expect_said describe "Current color" "#000000"
quit_picker

# Off while the session says so: it asks the session (its own connection there) but
# loads no libdbus and never joins the accessibility bus; found once the session says
# otherwise, and gone again when it says off.
start_session false
start_picker
reader absent 3 || fail "the picker registered while accessibility was off"
on_bus "$DBUS_SESSION_BUS_ADDRESS" "$PICKER_PID" || fail "the picker never asked the session"
A11Y_BUS=$(a11y_address) || fail "no accessibility bus address"
on_bus "$A11Y_BUS" "$PICKER_PID" && fail "the picker joined the accessibility bus while off"
grep -q libdbus "/proc/$PICKER_PID/maps" && fail "libdbus was loaded while accessibility was off"
set_status true
reader tree || fail "the picker did not follow the status turning on"
grep -q libdbus "/proc/$PICKER_PID/maps" || fail "libdbus is not mapped while the bridge is on"
set_status false
for ((tries = 0; tries < 50; tries++)); do
	on_bus "$A11Y_BUS" "$PICKER_PID" || break
	sleep 0.2
done
((tries < 50)) || fail "the picker stayed on the accessibility bus after the status went off"
quit_picker

# At a device scale places are in device pixels, as the display's own coordinates are.
set_status true
GDK_SCALE=2 PICKER_SCALE=2 start_picker
expect_said extents Red "$((OX + 100)) $((OY + 20)) 520 42"
said=$(reader at "$((OX + 360))" "$((OY + 40))") || fail "the reader found nothing at Red"
[ "$said" = Red ] || fail "the reader found $said where Red is"
said=$(reader at "$((OX + 60))" "$((OY + 240))") || fail "the reader found nothing at well 1"
[ "$said" = "Well 1" ] || fail "the reader found $said where well 1 is"
quit_picker

unset DBUS_SESSION_BUS_ADDRESS
start_picker
grep -q libdbus "/proc/$PICKER_PID/maps" && fail "libdbus was loaded without a session bus"
quit_picker
echo "accessibility atspi: ok"
