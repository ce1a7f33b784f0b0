#!/usr/bin/python3
# Prints the AT-SPI accessibility tree of the running editor (what screen readers and UI automation
# see): role, name and description of every node, indented. Run inside the editor's D-Bus session
# (see scripts/atspi-dump.sh). Needs python3-dbus.
import sys
import dbus

ACC = "org.a11y.atspi.Accessible"


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


def walk(bus, name, path, depth, out, limit):
    obj = bus.get_object(name, path)
    props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
    acc = dbus.Interface(obj, ACC)
    label = str(props.Get(ACC, "Name"))
    desc = str(props.Get(ACC, "Description"))
    role = str(acc.GetRoleName())
    out.write("%s%s \"%s\"%s\n" % ("  " * depth, role, label, (" [" + desc + "]") if desc else ""))
    if depth >= limit:
        return
    for child_name, child_path in acc.GetChildren():
        walk(bus, str(child_name), str(child_path), depth + 1, out, limit)


def main():
    bus = a11y_bus()
    root = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    apps = dbus.Interface(root, ACC).GetChildren()
    for name, path in apps:
        walk(bus, str(name), str(path), 0, sys.stdout, 40)


if __name__ == "__main__":
    main()
