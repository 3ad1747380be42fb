"""Copying the listing of N = 10^7 costs no second listing: the clipboard
shares the result list's memory, holds an old listing through the next
search, and gives it back once another program takes the clipboard over; a
copied line keeps no listing alive, and nor does a reader that trickles.
For the shipping build: the sanitizers' own memory would count."""

import subprocess

import desktop
from desktop import PATIENCE

LIMIT = 10000000
SLACK = 60 * 10**6  # bytes beyond the listings: the program, fonts, indexes


def listing_size():
    out = subprocess.run(["sh", "-c", '"$0" "$1" | wc -c', desktop.LIST_TRIPLES, str(LIMIT)],
                         capture_output=True, timeout=PATIENCE, check=True).stdout
    return int(out)


def clipboard_size_and_end():
    """Reads the clipboard through without keeping it: its size and its
    last bytes."""
    reader = subprocess.Popen(["xclip", "-selection", "clipboard", "-o"],
                              stdout=subprocess.PIPE)
    size, end = 0, b""
    while chunk := reader.stdout.read(1 << 20):
        size += len(chunk)
        end = (end + chunk)[-100:]
    reader.wait(timeout=PATIENCE)
    return size, end


class ClipboardMemory(desktop.ProgramTest):

    def resident_bytes(self):
        return self.resident_kib() * 1024

    def assert_resident_within(self, bound, when):
        desktop.wait_until(lambda: self.resident_bytes() <= bound,
                           "resident memory within %d bytes %s (now %d)"
                           % (bound, when, self.resident_bytes()))
        print("\nVmRSS %s: %d bytes, bound %d" % (when, self.resident_bytes(), bound))

    def test_the_copied_listing_shares_the_result_lists_memory(self):
        listing = listing_size()
        self.search(str(LIMIT))
        self.wait_result()
        self.key("ctrl+a", "ctrl+c", "ctrl+c")
        def copied():
            size, end = clipboard_size_and_end()
            return (size, end) if size > listing else None
        report_size, report_end = desktop.wait_until(copied, "the listing in the clipboard")
        self.assertRegex(report_end, rb"\nczas=\d+ms\n$")
        self.assert_resident_within(listing + SLACK, "after copying twice")

        self.close_result()
        self.key("Return")  # cin keeps the limit: the same search again
        self.wait_result()
        self.assertEqual(clipboard_size_and_end()[0], report_size)
        self.assert_resident_within(2 * listing + SLACK, "after the next search")

        desktop.set_clipboard(b"another program's text")
        self.assert_resident_within(listing + SLACK, "once the clipboard is another's")

    def test_a_copied_line_keeps_no_listing_alive(self):
        listing = listing_size()
        self.search(str(LIMIT))
        self.wait_result()
        self.key("ctrl+End", "shift+Up", "ctrl+c")
        desktop.wait_until(lambda: desktop.clipboard().startswith(b"czas="), "the time line")
        self.close_result()
        self.key("Return")
        self.wait_result()
        self.assert_resident_within(listing + SLACK, "after the next search")

    def test_a_reader_that_trickles_is_dropped_with_its_share(self):
        listing = listing_size()
        self.search(str(LIMIT))
        self.wait_result()
        self.key("ctrl+a", "ctrl+c")
        desktop.wait_until(lambda: desktop.run("xclip", "-selection", "clipboard", "-o",
                                               "-t", "TARGETS"), "the listing in the clipboard")
        # A piece of 1 MiB every 3 s: slower than the owner lets a transfer be.
        reader = subprocess.Popen([desktop.SELECTION_REQUESTOR, "CLIPBOARD", "trickle", "3"],
                                  stdout=subprocess.PIPE)
        self.addCleanup(reader.kill)
        self.close_result()
        self.key("Return")
        self.wait_result()
        # The new listing in the clipboard: the reader alone holds the old.
        self.key("ctrl+a", "ctrl+c")
        out, _ = reader.communicate(timeout=PATIENCE)
        self.assertRegex(out, rb"^dropped after \d+ bytes\n$")
        self.assertLess(int(out.split()[2]), listing // 10)
        self.assert_resident_within(listing + SLACK, "once the reader is dropped")


if __name__ == "__main__":
    import unittest
    unittest.main()
