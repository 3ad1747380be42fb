"""What was copied outlives the program: when it ends by Close, the close
box or Alt+F4 while it owns the clipboard, it asks the clipboard manager
to keep the text and serves it until the manager answers; a manager that
never answers is given up after 5 s without progress, and with no manager
the program ends at once. Against a manager of our own, and once against
Xfce's xfsettingsd."""

import os
import subprocess
import tempfile
import time

import desktop
from desktop import PATIENCE


def start_manager(test, command, *args):
    return desktop.start_helper(test, desktop.SELECTION_REQUESTOR, "CLIPBOARD_MANAGER", command,
                                *args)


class HandOver(desktop.ProgramTest):

    def copy(self, limit, *keys):
        """Searches up to limit and copies with keys; what was copied."""
        self.key("ctrl+a")
        self.search(str(limit))
        self.wait_result()
        copied = self.copy_by_keys(*keys, "ctrl+c", what="the copied text")
        self.close_result()
        return copied

    def close_and_time(self, how):
        started = time.monotonic()
        if how == "Close":
            self.click(self.main, 45, 92)
        else:
            self.key("alt+F4")
        self.wait_exit()
        return time.monotonic() - started

    def test_the_manager_keeps_what_was_copied(self):
        folder = self.enterContext(tempfile.TemporaryDirectory())
        cases = [(25, ("ctrl+Home", "shift+Down"), "Close"),
                 (1000, ("ctrl+a",), "alt+F4"),
                 (1000000, ("ctrl+a",), "alt+F4")]  # 40 MB, in pieces
        for limit, keys, how in cases:
            with self.subTest(limit=limit, how=how):
                saved = os.path.join(folder, str(limit))
                manager = start_manager(self, "manage", saved)
                copied = self.copy(limit, *keys)
                took = self.close_and_time(how)
                print("\nN = %d: the hand-over took %.2f s" % (limit, took))
                self.assertEqual(manager.wait(timeout=PATIENCE), 0)
                self.assertEqual(manager.stdout.read().split(), [b"UTF8_STRING", b"STRING"])
                for path in (saved, saved + ".latin1"):
                    with open(path, "rb") as file:
                        self.assertEqual(file.read(), copied)
                self.restart()

    def test_a_manager_that_never_answers_is_given_up(self):
        start_manager(self, "ignore")
        self.copy(25, "ctrl+a")
        took = self.close_and_time("alt+F4")
        print("\nwith a silent manager the program ended after %.2f s" % took)
        self.assertLess(took, 15)

    def test_without_a_manager_the_program_ends_at_once(self):
        self.copy(25, "ctrl+a")
        took = self.close_and_time("alt+F4")
        self.assertLess(took, 3)  # far from the 5 s a manager is waited for


class UnderXfsettingsd(desktop.UnderIcewm, desktop.ProgramTest):
    """Xfce's settings daemon, which is the clipboard manager of an Xfce
    desktop, on an X server of its own."""

    def setUp(self):
        home = self.enterContext(tempfile.TemporaryDirectory())
        daemon = subprocess.Popen(
            ["dbus-run-session", "--", "xfsettingsd", "--no-daemon", "--replace",
             "--disable-wm-check"], env={**os.environ, "HOME": home},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(desktop.end, daemon)
        desktop.wait_until(lambda: desktop.run(desktop.SELECTION_REQUESTOR, "CLIPBOARD_MANAGER",
                                               "owner") == b"owned\n",
                           "xfsettingsd to manage the clipboard")
        super().setUp()

    def test_xfsettingsd_keeps_the_listing_after_the_program_ends(self):
        self.search("1000000")
        self.wait_result()
        copied = self.memo_text()
        self.close_result()
        started = time.monotonic()
        self.key("alt+F4")
        self.wait_exit()
        print("\nN = 1000000: the hand-over to xfsettingsd took %.2f s"
              % (time.monotonic() - started))
        self.assertEqual(desktop.clipboard(), copied)


if __name__ == "__main__":
    import unittest
    unittest.main()
