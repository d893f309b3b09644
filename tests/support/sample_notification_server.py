#!/usr/bin/python3
"""A desktop notification server (org.freedesktop.Notifications) for tests.

It joins the bus named by DBUS_SESSION_BUS_ADDRESS (a private bus the test
started), says what it can do with the capabilities given on the command line
(comma-separated), and writes one JSON line on stdout for each thing it saw:

    {"type": "ready"}                       the name is owned
    {"type": "capabilities"}                a client asked what it can do
    {"type": "notify", "id": 1, "app_name": ..., "replaces_id": 0, "app_icon": ...,
     "summary": ..., "body": ..., "actions": [...], "hints": {...}, "expire_timeout": -1}
    {"type": "done", "ref": n}              a command was carried out

Commands come on stdin, one JSON object a line, each with a "ref":

    {"cmd": "invoke", "id": 1, "action": "default"}   emits ActionInvoked
    {"cmd": "close", "id": 1, "reason": 2}            emits NotificationClosed
    {"cmd": "capabilities", "value": ["actions"]}     changes what it says it can do

It ends when stdin closes.
"""

import json
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


def report(**fields):
    sys.stdout.write(json.dumps(fields) + "\n")
    sys.stdout.flush()


def plain(value):
    """D-Bus values as JSON values."""
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte, dbus.Int16, dbus.Int32, dbus.Int64,
                          dbus.UInt16, dbus.UInt32, dbus.UInt64)):
        return int(value)
    if isinstance(value, dbus.Double):
        return float(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath, dbus.Signature)):
        return str(value)
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    return value


class Server(dbus.service.Object):
    def __init__(self, bus, capabilities):
        super().__init__(bus, PATH)
        self.capabilities = capabilities
        self.next_id = 1

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        report(type="capabilities")
        return dbus.Array(self.capabilities, signature="s")

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("sample", "zolvani-tests", "1.0", "1.2")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        notification_id = int(replaces_id) or self.next_id
        if not replaces_id:
            self.next_id += 1
        report(type="notify", id=notification_id, app_name=str(app_name), replaces_id=int(replaces_id),
               app_icon=str(app_icon), summary=str(summary), body=str(body), actions=plain(actions),
               hints=plain(hints), expire_timeout=int(expire_timeout))
        return dbus.UInt32(notification_id)

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, notification_id):
        self.NotificationClosed(notification_id, 3)

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, notification_id, action_key):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, notification_id, reason):
        pass


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    capabilities = [c for c in (sys.argv[1] if len(sys.argv) > 1 else "").split(",") if c]
    bus = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    server = Server(bus, capabilities)
    loop = GLib.MainLoop()
    pending = [b""]

    def command(line):
        cmd = json.loads(line)
        kind = cmd.get("cmd")
        if kind == "invoke":
            server.ActionInvoked(dbus.UInt32(cmd["id"]), cmd["action"])
        elif kind == "close":
            server.NotificationClosed(dbus.UInt32(cmd["id"]), dbus.UInt32(cmd.get("reason", 2)))
        elif kind == "capabilities":
            server.capabilities = list(cmd["value"])
        report(type="done", ref=cmd.get("ref"))

    def readable(fd, condition):
        data = os.read(fd, 65536)
        if not data:
            loop.quit()
            return False
        pending[0] += data
        while b"\n" in pending[0]:
            line, pending[0] = pending[0].split(b"\n", 1)
            if line.strip():
                command(line)
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, readable)

    # Ready once the name is ours: a server that went before may still be
    # letting it go.
    def acquired(name):
        if str(name) == NAME:
            report(type="ready")

    bus.add_signal_receiver(acquired, signal_name="NameAcquired", dbus_interface="org.freedesktop.DBus")
    bus.request_name(NAME, 0)
    loop.run()


if __name__ == "__main__":
    main()
