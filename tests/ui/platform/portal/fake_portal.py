"""A stand-in for the desktop's portal on a private session bus: it owns
org.freedesktop.portal.Desktop and answers FileChooser.SaveFile as told.

    fake_portal.py ANSWER

It prints "ready" once it owns the name, and for each call the arguments it
got, one a line as NAME<TAB>SIGNATURE<TAB>HEX OF THE BYTES, then "end".
ANSWER is one of:
  chosen     the response 0 with a file URI of a non-ASCII path
  early      the same, sent before the call's reply
  legacy     the same, on a request object of the portal's own naming, as
             old portals did
  cancelled  the response 1
  closed     the response 2, the dialog closed another way (Esc)
  remote     the response 0 with a URI of a file on another machine
  malformed  the response 0 with its URIs as one string
  error      a D-Bus error instead of a handle
  leave      the handle, then off the bus without a response
  held       the response named by the next line on standard input
             (one of the above that has a response)"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
CHOSEN_URI = "file:///tmp/%C5%BC%C3%B3%C5%82w%20x.txt"
RESULTS = {
    "chosen": (0, {"uris": dbus.Array([CHOSEN_URI], signature="s")}),
    "cancelled": (1, {}),
    "closed": (2, {}),
    "remote": (0, {"uris": dbus.Array(["sftp://host/x"], signature="s")}),
    "malformed": (0, {"uris": CHOSEN_URI}),
}


class Request(dbus.service.Object):

    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


def signature(value):
    if isinstance(value, dbus.Array):
        return "a" + value.signature
    return {dbus.String: "s", dbus.ObjectPath: "o", dbus.Boolean: "b"}.get(type(value), "?")


def raw(value):
    if isinstance(value, dbus.Array) and value.signature == "y":
        return bytes(int(byte) for byte in value)
    return str(value).encode()


def record(parent_window, title, options):
    lines = ["parent_window\ts\t" + parent_window.encode().hex(),
             "title\ts\t" + title.encode().hex()]
    for key in sorted(options):
        lines.append("%s\t%s\t%s" % (key, signature(options[key]), raw(options[key]).hex()))
    print("\n".join(lines + ["end"]), flush=True)


class FileChooser(dbus.service.Object):

    def __init__(self, bus, answer, loop):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus, self.answer, self.loop, self.count = bus, answer, loop, 0

    @dbus.service.method("org.freedesktop.portal.FileChooser", in_signature="ssa{sv}",
                         out_signature="o", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def SaveFile(self, parent_window, title, options, sender, reply, error):
        record(parent_window, title, options)
        if self.answer == "error":
            error(dbus.exceptions.DBusException("no dialog here",
                                                name="org.freedesktop.DBus.Error.Failed"))
            return
        self.count += 1
        if self.answer == "legacy":
            path = "/org/freedesktop/portal/desktop/request/legacy/%d" % self.count
        else:
            path = "/org/freedesktop/portal/desktop/request/%s/%s" % (
                sender[1:].replace(".", "_"), options["handle_token"])
        request = Request(self.bus, path)
        if self.answer == "early":
            request.Response(*RESULTS["chosen"])
            reply(path)
        elif self.answer == "leave":
            reply(path)
            self.bus.flush()
            GLib.idle_add(self.loop.quit)
        elif self.answer == "held":
            reply(path)

            def told(*_):
                request.Response(*RESULTS[sys.stdin.readline().strip()])
                return False
            GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN, told)
        elif self.answer == "legacy":
            reply(path)
            # The caller listens on the handle once it has the reply; a
            # ping it answers after the reply comes back once it does.
            self.bus.call_async(sender, "/", "org.freedesktop.DBus.Peer", "Ping", "", (),
                                lambda: request.Response(*RESULTS["chosen"]),
                                lambda failure: self.loop.quit())
        else:
            reply(path)
            GLib.idle_add(lambda: request.Response(*RESULTS[self.answer]))


def main():
    DBusGMainLoop(set_as_default=True)
    loop = GLib.MainLoop()
    bus = dbus.SessionBus()
    chooser = FileChooser(bus, sys.argv[1], loop)
    if bus.request_name(PORTAL, dbus.bus.NAME_FLAG_DO_NOT_QUEUE) != \
            dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        sys.exit("fake_portal: %s is taken" % PORTAL)
    print("ready", flush=True)
    loop.run()
    chooser.remove_from_connection()


if __name__ == "__main__":
    main()
