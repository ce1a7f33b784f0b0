#!/usr/bin/python3
# Prints the AT-SPI accessibility tree of the running editor (what screen readers and UI automation
# see): role, name and description of every node, indented, "(hidden)" for nodes not showing. With
# --open-windows it then opens the secondary windows through AT-SPI actions (the menu items and
# buttons a user would press, found by their English names) and prints each page's and each
# window's tree. It ends
# with the interactive controls that are showing and have no name, or an object name for one, and
# exits 1 when there are any. Run inside the editor's D-Bus session (see scripts/atspi-dump.sh),
# with the editor in English. Needs python3-dbus.
import re
import sys
import time

import dbus

ACC = "org.a11y.atspi.Accessible"
ACTION = "org.a11y.atspi.Action"
STATE_SHOWING = 25
INTERACTIVE = {"push button", "toggle button", "check box", "radio button", "combo box", "text", "slider",
               "spin button", "page tab", "menu item", "check menu item", "radio menu item", "list",
               "table", "scroll bar"}
OBJECT_NAME = re.compile(r"^[a-z]{1,4}[A-Z][A-Za-z0-9]*$")


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


class Node:
    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, str(name), str(path)
        obj = bus.get_object(self.name, self.path)
        self.props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
        self.acc = dbus.Interface(obj, ACC)
        self.obj = obj

    def label(self):
        return str(self.props.Get(ACC, "Name"))

    def role(self):
        return str(self.acc.GetRoleName())

    def showing(self):
        states = self.acc.GetState()
        return bool(states[STATE_SHOWING // 32] & (1 << (STATE_SHOWING % 32)))

    def children(self):
        return [Node(self.bus, n, p) for n, p in self.acc.GetChildren()]

    def press(self):
        # A modal window runs its own loop before the action returns: do not wait for the answer.
        try:
            dbus.Interface(self.obj, ACTION).DoAction(0, timeout=2)
        except dbus.DBusException:
            pass
        time.sleep(1)


def walk(node, depth, out, unnamed, limit=40, where=""):
    label, role = node.label(), node.role()
    showing = node.showing()
    desc = str(node.props.Get(ACC, "Description"))
    out.write("%s%s \"%s\"%s%s\n" % ("  " * depth, role, label, (" [" + desc + "]") if desc else "",
                                     "" if showing else " (hidden)"))
    here = where + "/" + (label or role)
    if showing and role in INTERACTIVE and (not label.strip() or OBJECT_NAME.match(label)):
        unnamed.append("%s \"%s\" at %s" % (role, label, here))
    if depth >= limit or not showing:
        return
    for child in node.children():
        walk(child, depth + 1, out, unnamed, limit, here)


def find(node, role, label):
    """The first node of this role and name under node (menu items count while their menu is closed)."""
    if node.role() == role and node.label() == label:
        return node
    for child in node.children():
        hit = find(child, role, label)
        if hit:
            return hit
    return None


def windows(app):
    return {w.label(): w for w in app.children()}


def main():
    bus = a11y_bus()
    root = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    apps = [Node(bus, n, p) for n, p in dbus.Interface(root, ACC).GetChildren()]
    apps = [a for a in apps if "FX4" in a.label()]
    if not apps:
        sys.exit("no FX4 application on the AT-SPI bus")
    app = apps[0]
    unnamed = []
    walk(app, 0, sys.stdout, unnamed)
    if "--open-windows" in sys.argv:
        main_window = app.children()[0]
        # The pages: only the shown one is in the tree, so each in turn.
        tabs = []
        collect = [main_window]
        while collect:
            n = collect.pop()
            if n.role() == "page tab":
                tabs.append(n)
            elif n.showing():
                collect.extend(n.children())
        for tab in tabs:
            tab.press()
            sys.stdout.write("\n# Page %s\n" % tab.label())
            walk(main_window, 0, sys.stdout, unnamed)
        # (how to open it, the window's title, how to close it)
        steps = [
            ([("menu item", "Network Setup")], "Network Setup", ("push button", "Cancel")),
            ([("menu item", "Level Display")], "Level Meter", None),
            ([("menu item", "Operation Lock")], "Operation Lock", ("push button", "Cancel")),
            ([("page tab", "Preset"), ("push button", "Store")], "Preset Select", ("push button", "Cancel")),
            ([("page tab", "Preset"), ("push button", "Recall")], "Preset Select", ("push button", "Cancel")),
            ([("page tab", "Music"), ("push button", "Music BBE settings")], "BBE Setting", None),
            ([("page tab", "Mic"), ("push button", "Mic exciter settings")], "Exciter Setting", None),
            ([("menu item", "About")], "About", ("push button", "OK")),
        ]
        for presses, title, close in steps:
            for role, label in presses:
                target = find(main_window, role, label)
                if target is None:
                    unnamed.append("could not find %s \"%s\" to open %s" % (role, label, title))
                    break
                target.press()
            window = windows(app).get(title)
            if window is None:
                unnamed.append("window \"%s\" did not open" % title)
                continue
            sys.stdout.write("\n# %s\n" % title)
            walk(window, 0, sys.stdout, unnamed)
            button = find(window, *close) if close else None
            if button:
                button.press()
    sys.stdout.write("\n# %d interactive controls showing without a name (or with an object name)\n" % len(unnamed))
    for u in unnamed:
        sys.stdout.write("#   %s\n" % u)
    sys.exit(1 if unnamed else 0)


if __name__ == "__main__":
    main()
