"""A desktop portal of the test's own: org.freedesktop.portal.Screenshot.PickColor on the
session bus, answering each call with the next answer named on the command line.

    fake_portal.py ANSWER...

ANSWER is one of
    color:R,G,B    code 0, results {"color": (ddd)}
    code:N         code N, no results
    string         code 0, "color" as a string
    short          code 0, "color" as (dd)
    range          code 0, "color" as (1.5, 0, 0)
    nan            code 0, "color" as (nan, 0, 0)
    missing        code 0, results without "color"
    silent         never answers
    mute           never returns the call
Prints "ready" once it owns the name, then "call N parent=P" for each call, "answered N"
after each answer, "closed N" when the caller closes a request.
"""

import sys

from gi.repository import Gio, GLib

XML = """
<node>
  <interface name="org.freedesktop.portal.Screenshot">
    <method name="PickColor">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.portal.Request">
    <method name="Close"/>
  </interface>
</node>
"""
NODE = Gio.DBusNodeInfo.new_for_xml(XML)
answers = sys.argv[1:]
calls = 0
requests = {}
unanswered = []


def say(line):
    print(line, flush=True)


def results_for(answer):
    if answer.startswith("color:"):
        r, g, b = (float(v) for v in answer[6:].split(","))
        return 0, {"color": GLib.Variant("(ddd)", (r, g, b))}
    if answer.startswith("code:"):
        return int(answer[5:]), {}
    return 0, {
        "string": {"color": GLib.Variant("s", "#ff0000")},
        "short": {"color": GLib.Variant("(dd)", (1.0, 0.0))},
        "range": {"color": GLib.Variant("(ddd)", (1.5, 0.0, 0.0))},
        "nan": {"color": GLib.Variant("(ddd)", (float("nan"), 0.0, 0.0))},
        "missing": {"other": GLib.Variant("u", 1)},
    }[answer]


def answer(connection, path, number, kind):
    code, results = results_for(kind)
    connection.emit_signal(
        None, path, "org.freedesktop.portal.Request", "Response",
        GLib.Variant("(ua{sv})", (code, results)))
    say("answered %d" % number)
    return False


def on_request_call(connection, sender, path, interface, method, params, invocation):
    say("closed %d" % requests.get(path, 0))
    invocation.return_value(None)


def on_call(connection, sender, path, interface, method, params, invocation):
    global calls
    calls += 1
    parent, options = params.unpack()
    kind = answers[calls - 1] if calls <= len(answers) else "silent"
    if kind == "mute":
        unanswered.append(invocation)
        say("call %d parent=%s" % (calls, parent))
        return
    token = options.get("handle_token", "t%d" % calls)
    request = "/org/freedesktop/portal/desktop/request/%s/%s" % (
        sender[1:].replace(".", "_"), token)
    requests[request] = calls
    connection.register_object(request, NODE.interfaces[1], on_request_call, None, None)
    say("call %d parent=%s" % (calls, parent))
    invocation.return_value(GLib.Variant("(o)", (request,)))
    if kind != "silent":
        GLib.timeout_add(50, answer, connection, request, calls, kind)


def on_bus(connection, name):
    connection.register_object(
        "/org/freedesktop/portal/desktop", NODE.interfaces[0], on_call, None, None)


def main():
    loop = GLib.MainLoop()
    Gio.bus_own_name(
        Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
        on_bus, lambda c, n: say("ready"), lambda c, n: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
