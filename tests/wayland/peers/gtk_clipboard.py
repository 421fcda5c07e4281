"""A GTK entry on Wayland that trades text with the clipboard.

    gtk_clipboard.py TEXT

Once its window has the keyboard it pastes the clipboard into the entry and
prints "pasted: <text>", puts TEXT on the clipboard, prints "copied" and hides
its window, staying alive to serve the text until it is ended.
"""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

window = Gtk.Window(title="clipboard peer")
entry = Gtk.Entry()
window.add(entry)
clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
attempts = {"left": 50, "started": False}


def copy():
    clipboard.set_text(sys.argv[1], -1)
    print("copied", flush=True)
    window.hide()
    return False


def pasted(_clipboard, text):
    # The offer may reach GTK just after the keyboard does: ask again a while.
    if text is None and attempts["left"] > 0:
        attempts["left"] -= 1
        GLib.timeout_add(100, lambda: clipboard.request_text(pasted) and False)
        return
    entry.set_text(text or "")
    print("pasted: %s" % (text or ""), flush=True)
    GLib.idle_add(copy)


def focused(*_args):
    if not attempts["started"]:
        attempts["started"] = True
        clipboard.request_text(pasted)
    return False


window.connect("focus-in-event", focused)
window.connect("delete-event", Gtk.main_quit)
window.show_all()
Gtk.main()
