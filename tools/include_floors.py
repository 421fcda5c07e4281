#!/usr/bin/env python3
"""Keeps the kit's folders from including a folder above them.

The kit is built in floors, each of which may include its own and those below:

    include/  the public headers, named as the platform's are
    support/  strings, data, assertions, the program's name, UTF-8
    kernel/   threads, time, the idle watch
    storage/  files, paths, resources
    app/      messages, loopers, the application
    gfx/      pixels, the painter, fonts
    host/Host.h, host/Offer.h   the boundary to a display, plain data only
    interface/  windows, views, controls, menus, alerts
    accessibility/  the windows' views as trees for screen readers
    host/     the hosts (x11/, wayland/, headless/, portal/, atspi/) and the choice

The hosts x11/, wayland/ and headless/ stand side by side: none includes
another's files (host/HostChoice.cpp, above them, picks one).

Usage: include_floors.py KIT_FOLDER. Prints each include that breaks a rule
and exits 1 when there is one.
"""

import pathlib
import re
import sys

BOUNDARY = ("host/Host.h", "host/Offer.h")
FLOORS = ["include", "support", "kernel", "storage", "app", "gfx", "boundary", "interface",
          "accessibility", "host"]
SIDE_BY_SIDE = ("host/x11/", "host/wayland/", "host/headless/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def floor_of(relative):
    """The floor of a path inside the kit folder, or None outside every floor."""
    if relative in BOUNDARY:
        return FLOORS.index("boundary")
    top = relative.split("/", 1)[0]
    return FLOORS.index(top) if top in FLOORS and "/" in relative else None


def included(kit, source, quote, name):
    """The kit path an include names, or None for a system or generated header."""
    if quote == "<":
        found = sorted(kit.glob("include/*/" + name))
        return found[0].relative_to(kit).as_posix() if found else None
    beside = source.parent / name
    if beside.exists():
        return beside.resolve().relative_to(kit.resolve()).as_posix()
    return name if floor_of(name) is not None else None


def side(path):
    return next((host for host in SIDE_BY_SIDE if path.startswith(host)), None)


def faults(kit):
    for source in sorted(kit.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(kit).as_posix()
        own = floor_of(relative)
        if own is None:
            continue
        for quote, name in INCLUDE.findall(source.read_text(errors="replace")):
            target = included(kit, source, quote, name)
            if target is None:
                continue
            floor = floor_of(target)
            if floor is not None and floor > own:
                yield f"{relative} includes {target}: {FLOORS[floor]} is above {FLOORS[own]}"
            elif side(relative) and side(target) and side(relative) != side(target):
                yield f"{relative} includes {target}: the hosts stand side by side"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = list(faults(pathlib.Path(sys.argv[1])))
    for fault in found:
        print(fault)
    print(f"{len(found)} includes break the floors" if found else "every include keeps its floor")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
