#!/usr/bin/env python3
"""A screen reader's view of Quelva, through pyatspi on the accessibility bus.

atspi_client.py tree                  check the picker's objects: names, roles, states
atspi_client.py set NAME VALUE        set the Value of the object named NAME
atspi_client.py describe NAME         print NAME's description
atspi_client.py text NAME             print NAME's text
atspi_client.py act NAME              invoke NAME's first action
atspi_client.py keys KEY...           press the keys (xdotool names); print each focus event heard
atspi_client.py highlights KEY...     press the keys in an open menu; print each item heard
                                      highlighted: NAME: focused selected selection-changed
atspi_client.py window ROLE [NAME]    print the names under the newest window of ROLE (named NAME)
atspi_client.py absent SECONDS        succeed when no Quelva appears on the bus meanwhile
atspi_client.py extents NAME          print NAME's screen extents: x y width height
atspi_client.py at X Y                print the name of the innermost object at screen X, Y
atspi_client.py hostile               calls no reader should make, and a flood of them
atspi_client.py edit                  edit, select and move the caret in the fields, hearing
                                      each change; Red ends as 200, Green as 200 by a paste
atspi_client.py items                 check the Cache's items: roles, names, interfaces
atspi_client.py cache SIGNAL KEY [WINDOW]
                                      press the key (in WINDOW); succeed once the Cache's
                                      SIGNAL is heard: "add ROLE NAME" or "remove"
Exits 1 with a message on stderr when the check fails.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def find_app(seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Quelva":
                return app
        time.sleep(0.2)
    return None


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def named(name, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        app = find_app()
        if app is None:
            fail("no application Quelva on the bus")
        for node in walk(app):
            if node.name == name and node.getRoleName() != "panel":
                return node
        time.sleep(0.2)
    fail(f"nothing named {name!r}")


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def check_tree():
    app = find_app()
    if app is None:
        fail("no application Quelva on the bus")
    # The application registers first and its windows follow as they describe themselves.
    end = time.monotonic() + 10
    while True:
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frame = next((f for f in frames if f.getRoleName() == "frame" and f.name == "Quelva"),
                     None)
        if frame is not None or time.monotonic() > end:
            break
        time.sleep(0.2)
    if frame is None:
        fail(f"no frame Quelva: {[(f.name, f.getRoleName()) for f in frames]}")
    # The compositor's activation may come after the frame is on the bus.
    end = time.monotonic() + 10
    while "active" not in states(frame) and time.monotonic() < end:
        time.sleep(0.2)
    if "active" not in states(frame):
        fail(f"the frame is not active: {states(frame)}")
    nodes = {n.name: n for n in walk(frame) if n.getRoleName() != "panel"}
    expected = [(c, "slider") for c in ("Red", "Green", "Blue")]
    expected += [(c + " value", "entry") for c in ("Red", "Green", "Blue")]
    expected += [("Current color", "image")]
    expected += [(f"Well {i}", "push button") for i in range(1, 14)]
    for name, role in expected:
        node = nodes.get(name)
        if node is None:
            fail(f"no {name!r} among {sorted(nodes)}")
        if node.getRoleName() != role:
            fail(f"{name!r} is a {node.getRoleName()}, not a {role}")
        for state in ("enabled", "sensitive", "visible", "showing", "focusable"):
            if state not in states(node):
                fail(f"{name!r} is not {state}: {states(node)}")
    value = nodes["Green"].queryValue()
    if (value.minimumValue, value.maximumValue, value.minimumIncrement) != (0, 255, 1):
        fail(f"Green's range is {value.minimumValue}..{value.maximumValue} "
             f"step {value.minimumIncrement}")
    if not {"editable", "selectable text"} <= states(nodes["Blue value"]):
        fail(f"the blue field is not editable and selectable: {states(nodes['Blue value'])}")
    if nodes["Current color"].description != "#000000":
        fail(f"the preview is described as {nodes['Current color'].description!r}")
    if nodes["Well 13"].queryAction().nActions != 1:
        fail("well 13 has no action")
    if nodes["Red"].getIndexInParent() < 0 or nodes["Red"].parent is None:
        fail("the red slider does not know its place")
    print("tree: ok")


def press_keys(keys, listeners):
    """Press the keys one by one while the listeners hear the bus, then a while more."""
    for listener, event_type in listeners:
        pyatspi.Registry.registerEventListener(listener, event_type)
    pending = list(keys)

    def press():
        if not pending:
            GLib.timeout_add(1500, pyatspi.Registry.stop)
            return False
        subprocess.run(["xdotool", "key", pending.pop(0)], check=True)
        return True

    GLib.timeout_add(500, press)
    pyatspi.Registry.start()


def focus_walk(keys):
    heard = []

    def on_focus(event):
        if event.detail1 == 1:
            heard.append(event.source.name)

    press_keys(keys, [(on_focus, "object:state-changed:focused")])
    for name in heard:
        print(name)


def menu_highlights(keys):
    """What a reader hears of each item as the highlight moves: the item focused and
    selected, as a toolkit's menu tells it, and the menu's selection changed."""
    items = []
    heard = {}

    def item(name, what):
        if name not in heard:
            items.append(name)
            heard[name] = []
        heard[name].append(what)

    def on_state(event):
        if event.detail1 == 1:
            item(event.source.name, event.type.split(":")[-1])

    def on_selection(event):
        for child in event.source:
            if child is not None and "selected" in states(child):
                item(child.name, "selection-changed")

    press_keys(keys, [(on_state, "object:state-changed:focused"),
                      (on_state, "object:state-changed:selected"),
                      (on_selection, "object:selection-changed")])
    for name in items:
        print(f"{name}: {' '.join(sorted(set(heard[name])))}")


def innermost_at(x, y):
    app = find_app()
    if app is None:
        fail("no application Quelva on the bus")
    frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
    node = next((f for f in frames if f.getRoleName() == "frame" and f.name == "Quelva"), None)
    if node is None or not node.queryComponent().contains(x, y, pyatspi.DESKTOP_COORDS):
        fail(f"the frame is not at {x}, {y}")
    while True:
        inner = node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if inner is None:
            return node.name
        node = inner


def window_names(role, name=None, seconds=5):
    end = time.monotonic() + seconds
    windows = []
    while not windows and time.monotonic() < end:
        app = find_app()
        windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
        windows = [w for w in windows if w is not None and w.getRoleName() == role
                   and name in (None, w.name)]
        time.sleep(0.1)
    if not windows:
        fail(f"no {role} window")
    for node in walk(windows[-1]):
        if node.name:
            print(f"{node.getRoleName()}: {node.name}")


def hostile():
    """Wrong arguments, made-up objects and a flood, straight on the bus."""
    from gi.repository import Gio

    app = find_app()
    if app is None:
        fail("no application Quelva on the bus")
    address = Gio.DBusProxy.new_for_bus_sync(
        Gio.BusType.SESSION, 0, None, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
        None).call_sync("GetAddress", None, 0, 5000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    prefix = "/org/a11y/atspi/accessible/"
    v = GLib.Variant
    name = None
    children = bus.call_sync("org.a11y.atspi.Registry", prefix + "root",
                             "org.a11y.atspi.Accessible", "GetChildren", None, None, 0, 5000,
                             None).unpack()[0]
    for child, _ in children:
        label = bus.call_sync(child, prefix + "root", "org.freedesktop.DBus.Properties", "Get",
                              v("(ss)", ("org.a11y.atspi.Accessible", "Name")), None, 0, 5000,
                              None).unpack()[0]
        if label == "Quelva":
            name = child
    if name is None:
        fail("no Quelva among the registry's children")
    calls = [
        (prefix + "root", "org.a11y.atspi.Accessible", "GetChildAtIndex", v("(s)", ("x",))),
        (prefix + "root", "org.a11y.atspi.Accessible", "GetChildAtIndex", v("(i)", (-5,))),
        (prefix + "99999999999", "org.a11y.atspi.Accessible", "GetRole", None),
        (prefix + "12abc", "org.a11y.atspi.Accessible", "GetRole", None),
        (prefix + "1", "org.freedesktop.DBus.Properties", "Get", v("(ii)", (1, 2))),
        (prefix + "1", "org.freedesktop.DBus.Properties", "Set",
         v("(ssv)", ("org.a11y.atspi.Value", "CurrentValue", v("s", "lots")))),
        (prefix + "1", "org.a11y.atspi.Action", "DoAction", v("(i)", (2 ** 31 - 1,))),
        (prefix + "1", "org.a11y.atspi.Component", "GetExtents", v("(s)", ("screen",))),
        ("/", "org.a11y.atspi.Accessible", "GetRole", None),
    ]
    # Text calls out of every range, on every object (the fields among them).
    text, editable = "org.a11y.atspi.Text", "org.a11y.atspi.EditableText"
    for i in range(1, 64):
        calls += [
            (prefix + str(i), text, "GetTextAtOffset", v("(iu)", (-2 ** 31, 2 ** 32 - 1))),
            (prefix + str(i), text, "GetText", v("(ii)", (2 ** 31 - 1, -2 ** 31))),
            (prefix + str(i), text, "SetSelection", v("(iii)", (0, 2 ** 31 - 1, -7))),
            (prefix + str(i), editable, "InsertText", v("(isi)", (-1, "9", 2 ** 31 - 1))),
            (prefix + str(i), editable, "DeleteText", v("(ii)", (-2 ** 31, 2 ** 31 - 1))),
            (prefix + str(i), editable, "SetTextContents", v("(i)", (5,))),
        ]
    for path, interface, member, args in calls:
        try:
            bus.call_sync(name, path, interface, member, args, None, 0, 5000, None)
        except GLib.Error:
            pass  # an error, or no answer at all: either is right
    # A flood: far more calls than a reader makes, none waited for.
    for _ in range(20000):
        bus.call(name, prefix + "root", "org.a11y.atspi.Accessible", "GetRole", None, None,
                 0, 1000, None, None, None)
    bus.flush_sync(None)
    print("hostile: sent")


def a11y_bus():
    """The accessibility bus and Quelva's name on it, for calls pyatspi does not make."""
    from gi.repository import Gio

    address = Gio.DBusProxy.new_for_bus_sync(
        Gio.BusType.SESSION, 0, None, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
        None).call_sync("GetAddress", None, 0, 5000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    children = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                             "org.a11y.atspi.Accessible", "GetChildren", None, None, 0, 5000,
                             None).unpack()[0]
    for child, _ in children:
        label = bus.call_sync(child, "/org/a11y/atspi/accessible/root",
                              "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
                              None, 0, 5000, None).unpack()[0]
        if label == "Quelva":
            return bus, child
    fail("no Quelva among the registry's children")


def wait_until(condition, what, seconds=10):
    """Runs the main loop, so events arrive, until the condition holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > end:
            fail(f"never: {what}")
        while context.iteration(False):
            pass
        time.sleep(0.02)


def edit():
    heard = []

    def on_event(event):
        heard.append((event.type, event.source.name, event.detail1, event.detail2,
                      event.any_data if isinstance(event.any_data, str) else None))

    for kind in ("object:text-changed", "object:text-caret-moved",
                 "object:text-selection-changed"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    red = named("Red value")
    text = red.queryText()
    editable = red.queryEditableText()

    def heard_of(kind, name, detail1=None):
        return lambda: any(e[0] == kind and e[1] == name and detail1 in (None, e[2])
                           for e in heard)

    if not editable.setTextContents("200"):
        fail("the field did not take 200")
    wait_until(lambda: text.getText(0, -1) == "200", "Red value reads 200")
    wait_until(heard_of("object:text-changed:insert", "Red value"),
               f"an insertion heard in Red value: {heard}")
    # What typing refuses a reader cannot set: a letter, and a text no field holds. The
    # caret's move after them shows the window has dealt with them.
    editable.setTextContents("2x0")
    if editable.setTextContents("9" * 100000):
        fail("a text of 100000 characters was taken")
    if not text.setCaretOffset(1):
        fail("the caret could not be set")
    wait_until(heard_of("object:text-caret-moved", "Red value", 1), f"the caret moved: {heard}")
    if text.getText(0, -1) != "200" or text.caretOffset != 1:
        fail(f"Red value reads {text.getText(0, -1)!r}, caret {text.caretOffset}")

    heard.clear()
    if not text.setSelection(0, 0, 2):
        fail("the selection could not be set")
    wait_until(heard_of("object:text-selection-changed", "Red value"),
               f"the selection changed: {heard}")
    if text.getNSelections() != 1 or tuple(text.getSelection(0)) != (0, 2):
        fail(f"the selection reads {text.getNSelections()} {tuple(text.getSelection(0))}")
    said = (text.getText(1, -1), tuple(text.getTextAtOffset(1, pyatspi.TEXT_BOUNDARY_CHAR)),
            tuple(text.getTextAtOffset(1, pyatspi.TEXT_BOUNDARY_LINE_START)),
            text.getCharacterAtOffset(0))
    if said != ("00", ("0", 1, 2), ("200", 0, 3), ord("2")):
        fail(f"the text reads {said}")

    # Copied from Red through the kit's clipboard and pasted at the front of Green's "0".
    editable.copyText(0, 2)
    green = named("Green value")
    if not green.queryEditableText().pasteText(0):
        fail("the paste was refused")
    wait_until(lambda: green.queryText().getText(0, -1) == "200",
               f"Green value reads 200, not {green.queryText().getText(0, -1)!r}")
    print("edit: ok")


def cache_items():
    bus, name = a11y_bus()
    items = bus.call_sync(name, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems",
                          None, None, 0, 5000, None).unpack()[0]
    by_name = {}
    for ref, app, parent, index, count, interfaces, label, role, description, states in items:
        if ref[0] != name or app != (name, "/org/a11y/atspi/accessible/root"):
            fail(f"{label!r}'s references are {ref} {app}")
        by_name.setdefault(label, []).append((role, interfaces, index, parent, description))
    expected = [(c, pyatspi.ROLE_SLIDER) for c in ("Red", "Green", "Blue")]
    expected += [(c + " value", pyatspi.ROLE_ENTRY) for c in ("Red", "Green", "Blue")]
    expected += [("Current color", pyatspi.ROLE_IMAGE)]
    expected += [(f"Well {i}", pyatspi.ROLE_PUSH_BUTTON) for i in range(1, 14)]
    found = {}
    for label, role in expected:
        matching = [item for item in by_name.get(label, []) if item[0] == int(role)]
        if len(matching) != 1:
            fail(f"the cache holds {by_name.get(label)} for {label!r}")
        _, interfaces, index, parent, description = found[label] = matching[0]
        if index < 0 or not parent[1].startswith("/org/a11y/atspi/accessible/"):
            fail(f"{label!r} is at {index} under {parent}")
    if "org.a11y.atspi.EditableText" not in found["Red value"][1]:
        fail(f"Red value's interfaces: {found['Red value'][1]}")
    if "org.a11y.atspi.Value" not in found["Green"][1]:
        fail(f"Green's interfaces: {found['Green'][1]}")
    if found["Well 1"][4] != "#000000":
        fail(f"Well 1 is described as {found['Well 1'][4]!r}")
    print("items: ok")


def cache_signal(expected, key, window=None):
    """Presses the key (in the window, if given) and waits for the Cache's signal."""
    bus, name = a11y_bus()
    heard = []

    def on_signal(connection, sender, path, interface, member, args):
        if member == "AddAccessible":
            item = args.unpack()[0]
            heard.append(f"add {pyatspi.ROLE_NAMES.get(item[7], item[7])} {item[6]}")
        else:
            heard.append("remove")

    bus.signal_subscribe(name, "org.a11y.atspi.Cache", None, "/org/a11y/atspi/cache", None,
                         0, on_signal)
    focus = ["windowfocus", "--sync", window] if window else []
    subprocess.run(["xdotool", *focus, "key", key], check=True)
    wait_until(lambda: expected in heard, f"{expected!r} heard after {key}: {heard}")


def main():
    command = sys.argv[1]
    if command == "tree":
        check_tree()
    elif command == "set":
        named(sys.argv[2]).queryValue().currentValue = float(sys.argv[3])
    elif command == "describe":
        print(named(sys.argv[2]).description)
    elif command == "text":
        print(named(sys.argv[2]).queryText().getText(0, -1))
    elif command == "act":
        named(sys.argv[2]).queryAction().doAction(0)
    elif command == "keys":
        focus_walk(sys.argv[2:])
    elif command == "highlights":
        menu_highlights(sys.argv[2:])
    elif command == "at":
        print(innermost_at(int(sys.argv[2]), int(sys.argv[3])))
    elif command == "window":
        window_names(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
    elif command == "extents":
        box = named(sys.argv[2]).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x, box.y, box.width, box.height)
    elif command == "hostile":
        hostile()
    elif command == "edit":
        edit()
    elif command == "items":
        cache_items()
    elif command == "cache":
        cache_signal(*sys.argv[2:])
    elif command == "absent":
        if find_app(float(sys.argv[2])) is not None:
            fail("Quelva is on the accessibility bus")
    else:
        fail(f"unknown command {command}")


if __name__ == "__main__":
    main()
