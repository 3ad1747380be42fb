"""Saving through the desktop's portal: the program on a session bus of its
own, where the tests' fake portal (tests/ui/platform/portal/fake_portal.py)
answers SaveFile as each test tells it. The portal is handed the result
window as parent; a chosen file is saved; Cancel and a closed dialog save
nothing; an answer the program cannot save to, or a portal that leaves,
brings the program's own dialog."""

import os
import shutil
import subprocess
import tempfile

import desktop

FAKE_PORTAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "platform",
                           "portal", "fake_portal.py")
CHOSEN = "/tmp/\u017c\u00f3\u0142w x.txt"  # what the fake's URI names
SAVE = "Zapisz jako"


def read(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as file:
        return file.read()


class SaveThroughPortal(desktop.ProgramTest):

    def setUp(self):
        self.home = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.home)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE)
        self.addCleanup(desktop.end, bus)
        self.addCleanup(bus.stdout.close)
        self.address = desktop.read_line(bus.stdout).decode().strip()
        self.env = dict(os.environ, HOME=self.home, DBUS_SESSION_BUS_ADDRESS=self.address,
                        NO_AT_BRIDGE="1")
        self.addCleanup(lambda: os.path.exists(CHOSEN) and os.remove(CHOSEN))
        super().setUp()
        self.search("25")
        self.result = self.wait_result()

    def portal(self, answer):
        """The fake portal, on the bus, answering `answer`."""
        portal = subprocess.Popen(["/usr/bin/python3", FAKE_PORTAL, answer],
                                  stdout=subprocess.PIPE, env=self.env)
        self.addCleanup(desktop.end, portal)
        self.addCleanup(portal.stdout.close)
        self.assertEqual(desktop.read_line(portal.stdout), b"ready\n")
        return portal

    def asked(self, portal):
        """The arguments of the portal's call, by name, as bytes."""
        arguments = {}
        while (line := desktop.read_line(portal.stdout)) != b"end\n":
            name, _, value = line.decode().rstrip("\n").split("\t")
            arguments[name] = bytes.fromhex(value)
        return arguments

    def test_the_chosen_file_is_saved_and_the_result_window_is_the_parent(self):
        copied = self.memo_text()
        portal = self.portal("chosen")
        self.key("ctrl+s")
        asked = self.asked(portal)
        self.assertEqual(asked["parent_window"], b"x11:%x" % self.result)
        self.assertEqual(asked["title"], SAVE.encode())
        self.assertEqual(asked["current_name"], b"pitagoras-25.txt")
        self.assertEqual(asked["current_folder"], self.home.encode() + b"\0")
        desktop.wait_until(lambda: read(CHOSEN) == copied, "the listing in the chosen file")

    def test_cancel_or_a_closed_dialog_saves_nothing(self):
        for answer in ("cancelled", "closed"):
            with self.subTest(answer=answer):
                portal = self.portal(answer)
                self.key("ctrl+s")
                self.asked(portal)
                # The program takes keys again once the answer is in: Ctrl+F
                # opens the find dialog, and no save dialog has opened.
                self.key("ctrl+f")
                find = desktop.wait_window("Znajdz")
                self.assertEqual(desktop.visible_windows(SAVE), [])
                self.activate(find)
                self.key("Escape")
                desktop.wait_gone("Znajdz")
                self.activate(self.result)
                desktop.end(portal)
        self.assertFalse(os.path.exists(CHOSEN))

    def test_what_cannot_be_saved_to_or_a_portal_that_leaves_brings_the_own_dialog(self):
        for answer in ("remote", "leave", "error"):
            with self.subTest(answer=answer):
                portal = self.portal(answer)
                self.key("ctrl+s")
                self.asked(portal)
                dialog = desktop.wait_window(SAVE)
                self.activate(dialog)
                self.assertEqual(self.box_text(), os.path.join(self.home, "pitagoras-25.txt"))
                self.key("Escape")
                desktop.wait_gone(SAVE)
                self.activate(self.result)
                desktop.end(portal)


if __name__ == "__main__":
    import unittest
    unittest.main()
