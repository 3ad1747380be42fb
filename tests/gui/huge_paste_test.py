"""A paste of 2 GiB - 2 bytes, from a real owner (xclip), into an empty cin
and into one holding "7": the program reads only what the box can hold,
stays alive, and searches afterwards. It takes gigabytes and minutes, so
it runs on request, not with ./test.sh (shipping build):

    cd tests/gui && PITAGORAS=../../build/pitagoras \\
        LIST_TRIPLES=../../build/list_triples python3 -m unittest -v huge_paste_test

on a display with a window manager, as ./test.sh starts them."""

import subprocess
import time

import desktop
from desktop import PATIENCE

SIZE = 2**31 - 2
CAPACITY = 64 << 20


class HugePaste(desktop.ProgramTest):

    def cin_size(self):
        """The size of cin's text, read through the clipboard."""
        desktop.clear_clipboard()
        self.key("ctrl+a", "ctrl+c")
        def size():
            out = subprocess.run(["sh", "-c", "xclip -selection clipboard -o | wc -c"],
                                 capture_output=True, timeout=PATIENCE, check=True).stdout
            return int(out)
        return desktop.wait_until(size, "cin's text")

    def test_two_gibibytes_are_cut_to_the_boxs_capacity(self):
        for before in ("", "7"):
            with self.subTest(before=before):
                # A selection first: the window that serves it is made now,
                # not while the paste runs.
                self.type("x")
                self.key("ctrl+a", "BackSpace")
                if before:
                    self.type(before)
                    self.key("End")
                owner = subprocess.Popen(
                    ["xclip", "-selection", "clipboard", "-i", "-loops", "1", "-quiet"],
                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                self.addCleanup(desktop.end, owner)
                chunk = b" " * (1 << 26)
                for _ in range(SIZE // len(chunk)):
                    owner.stdin.write(chunk)
                owner.stdin.write(chunk[:SIZE % len(chunk)])
                owner.stdin.close()
                # xclip reads all of its input before it takes the clipboard.
                while b"Waiting for a selection request" not in owner.stderr.readline():
                    self.assertIsNone(owner.poll(), "xclip ended before it served")
                # The paste runs while the program's window for it is there.
                windows = desktop.top_level_windows()
                started = time.monotonic()
                self.key("ctrl+v")
                receiving = desktop.wait_until(lambda: desktop.top_level_windows() - windows,
                                               "the paste to start")
                desktop.wait_until(lambda: not receiving & desktop.top_level_windows(),
                                   "the paste to end")
                print("\n%s: the paste ended %.1f s after Ctrl+V"
                      % (before or "empty", time.monotonic() - started))
                desktop.end(owner)
                owner.stderr.close()
                self.assertEqual(self.cin_size(), CAPACITY)
                self.key("ctrl+a")
                self.search("12")
                self.wait_result()
                self.assert_report(12)
                self.close_result()


if __name__ == "__main__":
    import unittest
    unittest.main()
