"""A GTK 3 program for the drag and drop tests: a drop target or a color drag source.

    gtk_peer.py target X Y TYPE...   one drop zone per TYPE, 100 x 100 each, side by side
                                     from (X, Y); a zone takes only its own type and prints
                                     "drop ZONE TYPE x-color R G B A" (16-bit values) or
                                     "drop ZONE TYPE text TEXT", "over ZONE" once a drag
                                     over a zone has been answered, and "left ZONE" when
                                     a drag leaves a zone (GTK says so before a drop too)
    gtk_peer.py source X Y R G B A TYPE...
                                     a 100 x 100 zone at (X, Y) that drags the color
                                     (16-bit channels) in the TYPEs given; application/x-color
                                     goes out as format 16, every other type as "#rrggbb"
    gtk_peer.py button X Y R G B A   GTK's own color button, 200 x 200, holding the color
                                     (16-bit channels): a drag source and a drop target of
                                     its own making; prints "color-set R G B A" when a
                                     color is dropped on it, "over 0" and "action N" as
                                     the zones and the source do

    gtk_peer.py files X Y URI...     a 100 x 100 zone at (X, Y) that drags the URIs as a file
                                     manager does (text/uri-list, then text/plain)
    gtk_peer.py clip-get SELECTION   print GTK's reading of CLIPBOARD or PRIMARY as text, or
                                     "none", and quit
    gtk_peer.py entry X Y            a text entry; prints "text TEXT" on each change

GTK_PEER_STALL=SECONDS makes the source wait that long before it serves anything, and
GTK_PEER_PAD=BYTES makes it serve that many bytes more than the data.

Both print "ready" once mapped, report what they see on standard output, and quit after
two minutes in case the script that started them is gone.
"""

import os
import struct
import sys
import time

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

COLOR_TYPE = "application/x-color"
ZONE_SIZE = 100
LIFETIME_SECONDS = 120


def say(*words):
    print(*words, flush=True)


def make_window(title, x, y):
    window = Gtk.Window(title=title)
    window.move(x, y)
    window.set_resizable(False)
    window.connect("destroy", Gtk.main_quit)
    window.connect("map-event", lambda *_: say("ready"))
    return window


def make_zone(rgb):
    zone = Gtk.EventBox()
    zone.set_size_request(ZONE_SIZE, ZONE_SIZE)
    zone.override_background_color(Gtk.StateFlags.NORMAL, Gdk.RGBA(*rgb, 1.0))
    return zone


def color_format_ok(data):
    # XDND carries the color as format 16; a Wayland pipe carries bytes, which GTK calls format 8.
    wayland = "Wayland" in type(Gdk.Display.get_default()).__name__
    return data.get_format() == 16 or (wayland and data.get_format() == 8)


def on_received(zone, context, x, y, data, info, time, index):
    name = data.get_target().name()
    raw = data.get_data() or b""
    if name == COLOR_TYPE:
        if color_format_ok(data) and len(raw) == 8:
            say("drop", index, name, "x-color", *struct.unpack("=4H", raw))
        else:
            say("drop", index, name, "bad-x-color", data.get_format(), len(raw))
        return
    text = raw.decode("utf-8", "replace").rstrip("\0")
    say("drop", index, name, "text", text)


def say_over(widget, index):
    # GTK has answered the drag's motion (its status) before this signal runs.
    answered = set()

    def on_motion(*_args):
        if index not in answered:
            answered.add(index)
            say("over", index)
        return False

    widget.connect("drag-motion", on_motion)
    widget.connect("drag-leave", lambda *_: answered.discard(index))


def say_action(widget):
    # A target's status reaches the source as a change of the drag's action: tests
    # release the button once a status has come back, not after a guessed pause.
    widget.connect(
        "drag-begin",
        lambda _w, context: context.connect(
            "action-changed", lambda ctx, action: say("action", int(action))
        ),
    )


def run_target(x, y, types):
    window = make_window("gtk drop target", x, y)
    row = Gtk.Box(orientation=Gtk.Orientation.HORIZONTAL, spacing=0)
    for index, name in enumerate(types):
        zone = make_zone((0.2 + 0.15 * index, 0.4, 0.6))
        zone.drag_dest_set(
            Gtk.DestDefaults.ALL, [Gtk.TargetEntry.new(name, 0, index)], Gdk.DragAction.COPY
        )
        zone.connect("drag-data-received", on_received, index)
        zone.connect("drag-leave", lambda _zone, _context, _time, i=index: say("left", i))
        say_over(zone, index)
        row.pack_start(zone, False, False, 0)
    window.add(row)
    window.show_all()


def run_source(x, y, rgba, types):
    window = make_window("gtk drag source", x, y)
    zone = make_zone(tuple(c / 65535 for c in rgba[:3]))
    entries = [Gtk.TargetEntry.new(name, 0, index) for index, name in enumerate(types)]
    zone.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, entries, Gdk.DragAction.COPY)
    text = "#" + "".join("%02x" % ((c + 128) // 257) for c in rgba[:3])

    stall = float(os.environ.get("GTK_PEER_STALL", "0"))
    pad = b"\0" * int(os.environ.get("GTK_PEER_PAD", "0"))

    def on_get(widget, context, data, info, _time):
        name = types[info]
        say("asked", name)
        time.sleep(stall)
        say("served", name)
        if name == COLOR_TYPE:
            data.set(Gdk.Atom.intern(name, False), 16, struct.pack("=4H", *rgba) + pad)
        else:
            data.set(Gdk.Atom.intern(name, False), 8, text.encode() + pad)

    say_action(zone)
    zone.connect("drag-data-get", on_get)
    zone.connect("drag-end", lambda *_: say("drag-end"))
    window.add(zone)
    window.show_all()


def run_button(x, y, rgba):
    window = make_window("gtk color button", x, y)
    button = Gtk.ColorButton()
    button.set_size_request(2 * ZONE_SIZE, 2 * ZONE_SIZE)
    button.set_use_alpha(True)
    button.set_rgba(Gdk.RGBA(*(c / 65535 for c in rgba)))

    def on_set(widget):
        c = widget.get_rgba()
        say("color-set", *(round(v * 65535) for v in (c.red, c.green, c.blue, c.alpha)))

    button.connect("color-set", on_set)
    say_over(button, 0)
    say_action(button)
    window.add(button)
    window.show_all()


def run_files(x, y, uris):
    window = make_window("gtk file source", x, y)
    zone = make_zone((0.5, 0.5, 0.5))
    zone.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    zone.drag_source_add_uri_targets()
    zone.drag_source_add_text_targets()

    def on_get(widget, context, data, info, _time):
        if not data.set_uris(uris):
            data.set_text("\n".join(uris), -1)
        say("served", data.get_target().name())

    say_action(zone)
    zone.connect("drag-data-get", on_get)
    zone.connect("drag-end", lambda *_: say("drag-end"))
    window.add(zone)
    window.show_all()


def clip_get(name):
    clipboard = Gtk.Clipboard.get(Gdk.Atom.intern(name, False))
    text = clipboard.wait_for_text()
    say("none" if text is None else text)
    return 0 if text is not None else 1


def run_entry(x, y):
    window = make_window("gtk entry", x, y)
    entry = Gtk.Entry()
    entry.set_size_request(300, 40)
    entry.connect("changed", lambda e: say("text", e.get_text()))
    window.add(entry)
    window.show_all()


def main(argv):
    if len(argv) >= 4 and argv[1] == "target":
        run_target(int(argv[2]), int(argv[3]), argv[4:])
    elif len(argv) >= 8 and argv[1] == "source":
        run_source(int(argv[2]), int(argv[3]), [int(v) for v in argv[4:8]], argv[8:])
    elif len(argv) >= 5 and argv[1] == "files":
        run_files(int(argv[2]), int(argv[3]), argv[4:])
    elif len(argv) == 3 and argv[1] == "clip-get":
        return clip_get(argv[2])
    elif len(argv) == 4 and argv[1] == "entry":
        run_entry(int(argv[2]), int(argv[3]))
    elif len(argv) == 8 and argv[1] == "button":
        run_button(int(argv[2]), int(argv[3]), [int(v) for v in argv[4:8]])
    else:
        sys.stderr.write(__doc__)
        return 2
    GLib.timeout_add_seconds(LIFETIME_SECONDS, Gtk.main_quit)
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
