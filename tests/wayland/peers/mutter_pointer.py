"""Drive the pointer of a headless mutter through its remote desktop service.

    mutter_pointer.py LOG SURFACE BUTTON

Moves the pointer over the screen, row by row, until LOG (a client's
WAYLAND_DEBUG=client output) shows it entering wl_surface@SURFACE, then
presses and releases BUTTON (a Linux button code: 273 is the secondary
button) there. Exits 1 when the pointer never reaches the surface. The
session lives as long as this process, which keeps its bus connection.
"""

import re
import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"


def call(bus, path, interface, method, args=None):
    return bus.call_sync(SERVICE, path, interface, method, args, None,
                         Gio.DBusCallFlags.NONE, 5000, None)


def entered(log, surface):
    try:
        with open(log, errors="replace") as f:
            text = f.read()
    except OSError:
        return False
    return re.search(r"wl_pointer@\d+\.enter\(\d+, wl_surface@%s," % surface, text) is not None


def main(argv):
    log, surface, button = argv[1], argv[2], int(argv[3])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    path = call(bus, "/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession").unpack()[0]
    session = SERVICE + ".Session"
    call(bus, path, session, "Start")

    def move(dx, dy):
        call(bus, path, session, "NotifyPointerMotionRelative", GLib.Variant("(dd)", (dx, dy)))

    move(-5000, -5000)
    for row in range(0, 1024, 8):
        for _ in range(0, 1280, 16):
            move(16, 0)
            if entered(log, surface):
                time.sleep(0.2)
                for pressed in (True, False):
                    call(bus, path, session, "NotifyPointerButton",
                         GLib.Variant("(ib)", (button, pressed)))
                time.sleep(0.5)
                call(bus, path, session, "Stop")
                return 0
        move(-5000, 8)
    call(bus, path, session, "Stop")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
