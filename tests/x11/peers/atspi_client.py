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
    if "editable" not in states(nodes["Blue value"]):
        fail("the blue field is not editable")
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
    elif command == "absent":
        if find_app(float(sys.argv[2])) is not None:
            fail("Quelva is on the accessibility bus")
    else:
        fail(f"unknown command {command}")


if __name__ == "__main__":
    main()
