"""How the program serves its selections to other clients, with a requestor
of our own: transfers into two properties of one window, MULTIPLE and
TIMESTAMP, events that a third client made up, selections it does not own
and requests older than its ownership, and Latin-1 for STRING."""

import os
import subprocess
import tempfile

import desktop
from desktop import PATIENCE

REFUSED = 3


def request(selection, command, *args):
    """Runs the requestor; its status and what it wrote."""
    done = subprocess.run([desktop.SELECTION_REQUESTOR, selection, command, *map(str, args)],
                          capture_output=True, timeout=PATIENCE, check=False)
    return done.returncode, done.stdout


def read_file(path):
    with open(path, "rb") as file:
        return file.read()


class ServingTheListing(desktop.ProgramTest):
    """The listing of N = 100000, megabytes sent in pieces, in CLIPBOARD."""

    def setUp(self):
        super().setUp()
        self.search("100000")
        self.wait_result()
        self.copied = self.memo_text()
        self.assertGreater(len(self.copied), 2 << 20)
        folder = self.enterContext(tempfile.TemporaryDirectory())
        self.files = [os.path.join(folder, name) for name in ("1", "2")]

    def test_two_transfers_into_one_window_both_complete(self):
        self.assertEqual(request("CLIPBOARD", "two", *self.files), (0, b""))
        self.assertEqual(read_file(self.files[0]), self.copied)
        self.assertEqual(read_file(self.files[1]), self.copied)

    def test_multiple_serves_each_pair_and_marks_the_failed_one(self):
        status, answers = request("CLIPBOARD", "multiple", *self.files)
        self.assertEqual((status, answers), (0, b"P1\nP2\nNone\n"))
        self.assertEqual(read_file(self.files[0]), self.copied)
        self.assertEqual(read_file(self.files[1]), self.copied)  # ASCII is Latin-1 too

    def test_events_made_up_by_another_client_change_nothing(self):
        self.assertEqual(request("CLIPBOARD", "spoof", self.files[0]), (0, b""))
        self.assertEqual(read_file(self.files[0]), self.copied)

    def test_only_owned_selections_are_served_and_only_from_when_they_were_taken(self):
        status, targets = request("CLIPBOARD", "get", "TARGETS")
        self.assertEqual(status, 0)
        self.assertEqual(set(targets.split()), {b"TARGETS", b"TIMESTAMP", b"MULTIPLE",
                                                b"UTF8_STRING", b"STRING", b"TEXT"})
        status, taken = request("CLIPBOARD", "get", "TIMESTAMP")
        self.assertEqual(status, 0)
        taken = int(taken)
        self.assertGreater(taken, 0)
        self.assertEqual(request("CLIPBOARD", "get", "UTF8_STRING", taken), (0, self.copied))
        self.assertEqual(request("CLIPBOARD", "get", "UTF8_STRING", taken - 1)[0], REFUSED)
        self.assertEqual(request("SECONDARY", "get", "UTF8_STRING")[0], REFUSED)
        self.assertEqual(request("CLIPBOARD", "get", "NO_ONE_SERVES_THIS")[0], REFUSED)


class ServingTheBox(desktop.ProgramTest):
    """cin's selection, in PRIMARY, as STRING and as UTF8_STRING."""

    def select_cin(self, text):
        """Pasted, not typed: xdotool types a character missing from the
        keymap through a key it binds for a moment, and under load the
        program can read that key after the binding is gone."""
        desktop.set_clipboard(text.encode())
        self.key("ctrl+a", "ctrl+v")

        def selected():
            self.key("ctrl+a")  # again, until the paste has landed
            return request("PRIMARY", "get", "UTF8_STRING") == (0, text.encode())

        desktop.wait_until(selected, "cin's text in PRIMARY")

    def test_string_is_latin1_and_refused_beyond_it(self):
        self.select_cin("12\u00e9")
        self.assertEqual(request("PRIMARY", "get", "STRING"), (0, b"12\xe9"))
        self.select_cin("12\u20ac")
        self.assertEqual(request("PRIMARY", "get", "STRING")[0], REFUSED)
        self.assertEqual(request("PRIMARY", "get", "TEXT"), (0, "12\u20ac".encode()))


if __name__ == "__main__":
    import unittest
    unittest.main()
