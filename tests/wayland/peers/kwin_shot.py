"""The active window's picture through KWin's screenshot service.

    kwin_shot.py OUTPUT.rgba logical|native

Writes the raw pixels (4 bytes each, in memory order B, G, R, A) and prints
"WIDTH HEIGHT SCALE": the window's size in units for "logical", in the
output's device pixels for "native".
"""

import os
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write_end)
    os.close(write_end)
    options = {
        "include-decoration": GLib.Variant("b", False),
        "include-cursor": GLib.Variant("b", False),
        "native-resolution": GLib.Variant("b", sys.argv[2] == "native"),
    }
    answer, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
        "CaptureActiveWindow", GLib.Variant("(a{sv}h)", (options, 0)), None,
        Gio.DBusCallFlags.NONE, 5000, fds, None)
    info = answer.unpack()[0]
    # The list keeps its own copy of the write end: read what was promised.
    need = info["stride"] * info["height"]
    data = b""
    while len(data) < need:
        chunk = os.read(read_end, need - len(data))
        if not chunk:
            break
        data += chunk
    rows = [data[y * info["stride"]:y * info["stride"] + info["width"] * 4]
            for y in range(info["height"])]
    with open(sys.argv[1], "wb") as out:
        out.write(b"".join(rows))
    print(info["width"], info["height"], info.get("scale", 1.0))


main()
