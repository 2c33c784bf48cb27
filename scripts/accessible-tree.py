#!/usr/bin/python3
"""Prints the accessible tree of the running Quillet window as a screen reader reads it: one line
per object, indented by depth, with its role, name and description. Used by accessible-tree.sh."""
import sys
import time

import pyatspi


def find_application(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.5)
    return None


def dump(node, depth, out):
    try:
        role = node.getRoleName()
        name = node.name or ""
        description = node.description or ""
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
            return
    except Exception:
        return
    line = "  " * depth + role
    if name:
        line += f' "{name}"'
    if description:
        line += f" ({description})"
    out.append(line)
    for child in node:
        if child is not None:
            dump(child, depth + 1, out)


def main():
    app = find_application("quillet")
    if app is None:
        print("quillet is not on the accessibility bus", file=sys.stderr)
        return 1
    lines = []
    dump(app, 0, lines)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
