"""The PRIMARY selection, as other programs read it (xclip): text selected
in cin or in the memo, by the mouse or the keys, is there while it is
selected and gone with the selection."""

import desktop
from desktop import primary

MIB = 1 << 20


class Primary(desktop.ProgramTest):

    def drag(self, window, x, to_x, y):
        desktop.xdotool("mousemove", "--window", window, x, y, "mousedown", 1)
        desktop.xdotool("mousemove", "--window", window, to_x, y)
        desktop.xdotool("mouseup", 1)

    def assert_primary(self, text, how):
        desktop.wait_until(lambda: primary() == text, "%r in PRIMARY after %s" % (text, how))

    def assert_no_primary(self, how):
        desktop.wait_until(lambda: primary() == b"", "PRIMARY empty after " + how)

    def test_cin_selections_are_primary_until_they_go(self):
        self.type("12345 678")
        self.key("shift+Home")
        self.assert_primary(b"12345 678", "Shift+Home")
        self.key("End")
        self.assert_no_primary("End")
        # Text starts 3 px into cin, which lies 56..177 x 52..73.
        self.drag(self.main, 60, 120, 62)
        self.assert_primary(b"12345 678", "a drag over the text")
        self.key("Left")
        self.assert_no_primary("Left")
        desktop.xdotool("mousemove", "--window", self.main, 64, 62, "click", "--repeat", 2, 1)
        self.assert_primary(b"12345", "a double click on a word")
        self.key("ctrl+a")
        self.assert_primary(b"12345 678", "Ctrl+A")
        self.key("BackSpace")
        self.assert_no_primary("deleting the selection")

    def test_memo_selections_are_primary_and_a_new_search_gives_it_up(self):
        self.search("1000000")
        self.wait_result()
        self.key("ctrl+a")
        copied = desktop.wait_until(primary, "the listing in PRIMARY")
        body, time_line = desktop.split_report(copied)
        self.assertGreater(len(copied), 16 * MIB)  # sent in pieces
        self.assertEqual(body, desktop.listing(1000000))
        self.assertRegex(time_line, desktop.TIME_LINE)
        self.key("ctrl+Home", "shift+Right", "shift+Right")
        self.assert_primary(b"3\t", "Shift+Right twice")
        self.close_result()
        self.key("Return")
        self.wait_result()
        self.assert_no_primary("a new search")


if __name__ == "__main__":
    import unittest
    unittest.main()
